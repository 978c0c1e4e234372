"""Texto de docs/desempenho.md a partir das medidas de bench.py."""

import math
import time

NOMES = {"06": "bimestre 06", "00": "orçamento"}
RUIDO_MS = 5.0  # abaixo disso a diferença programa - piso é ruído de medida


def fmt(x, casas=2):
    return "—" if x is None else f"{x:.{casas}f}"


def expoente(a, b, fa, fb):
    if a is None or b is None or a <= 0 or b <= 0:
        return None
    return math.log(b / a) / math.log(fb / fa)


def mb(b):
    return b / (1024 * 1024)


def total_registros(r):
    return sum(a["registros"] for a in r["arquivos"])


def razao(p, f):
    return p / f if f > 0 else None


def excesso_fixo(res, escalas):
    # Memória própria do programa sem registros: o maior excesso sobre o piso nas
    # remessas do orçamento, que não crescem com a escala (dezenas de KiB de registros).
    return max(max(0, t["programa"]["pico_kb"] - t["piso"]["pico_kb"]) * 1024
               for (e, rr, ent), t in res.items() if rr == "00")


def tabela_totais(res, escalas):
    fixo = excesso_fixo(res, escalas)
    linhas = ["| escala | remessa | entidade | registros | programa (ms CPU) | piso (ms CPU) | "
              "programa/piso | pico do programa (MiB) | pico do piso (MiB) | maior arquivo (MiB) | "
              "memória ok |",
              "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|:---:|"]
    metas = {"tempo": [], "memoria": [], "fixo": fixo}
    for e in escalas:
        for (esc, rr, ent), t in res.items():
            if esc != e:
                continue
            p, f = t["programa"], t["piso"]
            rz = razao(p["total"][1], f["total"][1])
            maior = max(a["bytes"] for a in p["arquivos"])
            # base fixa: o pico do piso (motor, cache de páginas, Qt) mais o excesso fixo
            ok = p["pico_kb"] * 1024 <= f["pico_kb"] * 1024 + fixo + 2 * maior
            rotulo = f"escala {e}, {NOMES[rr]}, entidade {ent}"
            if not ok:
                metas["memoria"].append(rotulo)
            if e >= 10 and (rz is None or rz > 1.10):
                metas["tempo"].append(f"{rotulo}: {fmt(rz)}")
            linhas.append(
                f"| {e} | {NOMES[rr]} | {ent} | {total_registros(p)} | {p['total'][1]:.0f} | "
                f"{f['total'][1]:.0f} | {fmt(rz)} | {p['pico_kb'] / 1024:.1f} | "
                f"{f['pico_kb'] / 1024:.1f} | {mb(maior):.2f} | {'sim' if ok else 'NÃO'} |")
    return linhas, metas


def tabela_arquivos(t):
    linhas = ["| arquivo | registros | programa (ms CPU) | piso (ms CPU) | programa/piso | "
              "programa − piso (ms) |", "|---|---:|---:|---:|---:|---:|"]
    for a, f in zip(t["programa"]["arquivos"], t["piso"]["arquivos"]):
        linhas.append(f"| {a['arquivo']} | {a['registros']} | {a['cpu']:.1f} | {f['cpu']:.1f} | "
                      f"{fmt(razao(a['cpu'], f['cpu']))} | {a['cpu'] - f['cpu']:.1f} |")
    return linhas


def tabela_crescimento(res, escalas):
    e1, e2, e3 = escalas[0], escalas[1], escalas[-1]
    runs = [res[(e, "06", "0")] for e in (e1, e2, e3)]
    linhas = [f"| arquivo | registros {e1} / {e2} / {e3} | expoente dos registros {e2}→{e3} | "
              f"expoente do programa {e1}→{e2} | expoente do programa {e2}→{e3} | "
              f"expoente do piso {e2}→{e3} | expoente do custo do programa {e2}→{e3} |",
              "|---|---|---:|---:|---:|---:|---:|"]
    piores = []
    for i, a in enumerate(runs[0]["programa"]["arquivos"]):
        reg = [r["programa"]["arquivos"][i]["registros"] for r in runs]
        prog = [r["programa"]["arquivos"][i]["cpu"] for r in runs]
        piso = [r["piso"]["arquivos"][i]["cpu"] for r in runs]
        custo = [p - f for p, f in zip(prog, piso)]
        k_reg = expoente(reg[1], reg[2], e2, e3)
        # diferença pequena perto do piso é ruído do piso, não custo do programa
        medivel = all(c >= max(RUIDO_MS, 0.05 * f) for c, f in zip(custo[1:], piso[1:]))
        k_custo = expoente(custo[1], custo[2], e2, e3) if medivel else None
        if k_custo is not None and k_reg is not None and k_custo > k_reg + 0.15:
            piores.append(a["arquivo"])
        linhas.append(
            f"| {a['arquivo']} | {reg[0]} / {reg[1]} / {reg[2]} | {fmt(k_reg)} | "
            f"{fmt(expoente(prog[0], prog[1], e1, e2))} | {fmt(expoente(prog[1], prog[2], e2, e3))} | "
            f"{fmt(expoente(piso[1], piso[2], e2, e3))} | {fmt(k_custo)} |")
    return linhas, piores


def tabela_indices(res, sem):
    linhas = ["| escala | arquivo | piso sem os índices (ms CPU) | piso com os índices (ms CPU) | "
              "ganho |", "|---:|---|---:|---:|---:|"]
    for e, s in sorted(sem.items()):
        com = res[(e, "06", "0")]["piso"]
        for a, b in zip(s["arquivos"], com["arquivos"]):
            if a["cpu"] - b["cpu"] > max(RUIDO_MS, 0.1 * a["cpu"]):
                linhas.append(f"| {e} | {a['arquivo']} | {a['cpu']:.0f} | {b['cpu']:.0f} | "
                              f"{fmt(razao(a['cpu'], b['cpu']), 1)}× |")
        linhas.append(f"| {e} | **total da remessa** | {s['total'][1]:.0f} | "
                      f"{com['total'][1]:.0f} | {fmt(razao(s['total'][1], com['total'][1]), 1)}× |")
    return linhas


def tabela_micro(mic):
    linhas = ["| medida | resultado |", "|---|---:|"]
    for tipo in "DVSI":
        b = mic.get(f"BM_FormataCampo/{tipo}")
        if b:
            linhas.append(f"| FormataCampo \"{tipo}\" | {b['cpu_time']:.0f} ns |")
    for nome, rotulo in (("BM_ParaWin1252", "texto → Windows-1252"),
                         ("BM_DeWin1252", "Windows-1252 → texto")):
        b = mic.get(nome)
        if b:
            linhas.append(f"| {rotulo} | {b['bytes_per_second'] / 1e6:.0f} MB/s |")
    g, s = mic.get("BM_GeraXML"), mic.get("BM_GravacaoSimples")
    rz = None
    if g and s:
        rz = g["bytes_per_second"] / s["bytes_per_second"]
        linhas.append(f"| GeraXML, 1 000 000 registros | {g['bytes_per_second'] / 1e6:.0f} MB/s |")
        linhas.append(f"| gravação bufferizada simples dos mesmos bytes | "
                      f"{s['bytes_per_second'] / 1e6:.0f} MB/s |")
        linhas.append(f"| GeraXML / gravação simples | {rz:.2f} |")
    return linhas, rz


def tabela_conferencia(res, conf):
    """A conferência do bimestre 06 contra a geração da mesma remessa."""
    linhas = ["| escala | entidade | registros | geração (ms CPU) | conferência (ms CPU) | "
              "conferência/geração | pico da conferência (MiB) |",
              "|---:|---:|---:|---:|---:|---:|---:|"]
    falhas = []
    for (e, ent), c in sorted(conf.items()):
        g = res[(e, "06", ent)]["programa"]
        rz = razao(c["cpu"], g["total"][1])
        if e == 50 and (rz is None or rz >= 1):
            falhas.append(f"escala {e}, entidade {ent}: {fmt(rz)}")
        linhas.append(f"| {e} | {ent} | {total_registros(g)} | {g['total'][1]:.0f} | "
                      f"{c['cpu']:.0f} | {fmt(rz)} | {c['pico_kb'] / 1024:.1f} |")
    return linhas, falhas


def tabela_callgrind(cg):
    """Programa / piso em instruções (callgrind), escala 1, bimestre 06."""
    linhas = ["| entidade | programa (10⁹ instruções) | piso (10⁹ instruções) | programa/piso |",
              "|---:|---:|---:|---:|"]
    falhas = []
    for ent, v in sorted(cg.items()):
        rz = razao(v["programa"], v["piso"])
        if rz is None or rz > 1.05:
            falhas.append(f"entidade {ent}: {fmt(rz, 3)}")
        linhas.append(f"| {ent} | {v['programa'] / 1e9:.3f} | {v['piso'] / 1e9:.3f} | "
                      f"{fmt(rz, 3)} |")
    return linhas, falhas


def relatorio(res, sem, mic, conf, cg, escalas, carga0, carga1, duracao, repeticoes, maquina,
              quando):
    tot, metas = tabela_totais(res, escalas)
    cres, piores = tabela_crescimento(res, escalas)
    mic_l, rz_xml = tabela_micro(mic)
    conf_l, conf_falhas = tabela_conferencia(res, conf)
    cg_l, cg_falhas = tabela_callgrind(cg)
    ok = lambda b: "cumprida" if b else "**não cumprida**"
    falhas = lambda lista: ok(not lista) + ("" if not lista else f" ({'; '.join(lista)})")
    out = [
        f"Gerado por `make bench` em {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime(quando))}, "
        f"em {duracao / 60:.1f} min.", "",
        f"Máquina: {maquina}.", "",
        f"Carga média (1 min) no início {carga0[0]:.1f} e no fim {carga1[0]:.1f}. Com carga "
        "acima do número de núcleos a máquina estava dividida com outros processos: os tempos "
        "são de CPU do processo (o motor embutido roda nas threads do próprio processo), o "
        f"menor de {repeticoes} repetições por modo, com programa e piso em ordem alternada.", "",
        "O *piso* é a mesma remessa com as instruções dos próprios geradores, executadas e com "
        "todas as linhas buscadas, sem formatar, sem conjunto de registros e sem gravar "
        "(`GeradorPiso`, bench/Piso.h).", "",
        "## Metas", "",
        f"- Programa ≤ 1,10 × piso nas escalas 10 e 50, nas duas remessas: "
        f"{falhas(metas['tempo'])}.",
        "- Programa ≤ 1,05 × piso em instruções (callgrind) na escala 1, bimestre 06: "
        + (falhas(cg_falhas) if cg else "não medida") + ".",
        f"- GeraXML ≥ 0,5 × gravação simples: {ok(rz_xml is not None and rz_xml >= 0.5)} "
        f"({fmt(rz_xml)}).",
        f"- Pico de memória ≤ 2 × bytes do maior arquivo + base fixa (o pico do piso mais "
        f"{metas['fixo'] / 1024 / 1024:.1f} MiB, o maior excesso do programa nas remessas do "
        f"orçamento, que não crescem com a escala): {falhas(metas['memoria'])}.",
        "- Nenhum arquivo cujo custo do programa cresce mais que seus registros: "
        + (ok(True) if not piores else f"**não cumprida** ({', '.join(piores)})") + ".",
        "- Conferência do bimestre 06 na escala 50 mais rápida que a sua geração: "
        + (falhas(conf_falhas) if conf else "não medida") + ".", "",
        "## Totais por remessa", "", *tot, "",
    ]
    for e in escalas[1:]:
        for rr in ("06", "00"):
            out += [f"## Por arquivo: escala {e}, {NOMES[rr]}, todas as entidades", "",
                    *tabela_arquivos(res[(e, rr, "0")]), ""]
    out += [f"## Crescimento por arquivo (bimestre 06, todas as entidades)", "",
            "Expoente k de tempo ∝ escala^k. O custo do programa é programa − piso; fica em "
            f"branco quando é menor que {RUIDO_MS:.0f} ms ou que 5 % do piso do arquivo "
            "(ruído do piso).", "", *cres, ""]
    if sem:
        out += ["## Índices de desempenho: piso antes e depois", "",
                "Piso do bimestre 06 (todas as entidades) numa cópia da instalação sem os "
                "índices de `schema/07_indices.sql` e na instalação com eles.", "",
                *tabela_indices(res, sem), ""]
    if conf:
        out += ["## Conferência da remessa contra a geração", "",
                "`tceal-cli conferir` sobre a pasta do bimestre 06 que a primeira medida do "
                "programa gravou (sem as pastas irmãs: as regras que as pedem ficam como não "
                "conferidas), o menor tempo de CPU entre as repetições, contra o tempo de CPU "
                "da geração da mesma remessa.", "", *conf_l, ""]
    if cg:
        out += ["## Instruções no callgrind: programa contra piso", "",
                "`valgrind --tool=callgrind` do processo inteiro de `tceal-bench-remessa` "
                "(partida, banco embutido e programa), escala 1, remessa do bimestre 06. As "
                "instruções não dependem da carga da máquina.", "", *cg_l, ""]
    out += ["## Micro-benchmarks", "", *mic_l, ""]
    return "\n".join(out) + "\n"
