#!/usr/bin/env python3
"""make bench: remessas medidas arquivo a arquivo (programa e piso), nas
escalas da demonstração, mais os micro-benchmarks; grava docs/desempenho.md.

As instalações de demonstração ficam em cache (pasta --cache), uma por escala,
refeitas quando o esquema ou o gerador da demonstração mudam."""

import argparse, hashlib, json, os, platform, shutil, subprocess, sys, time
from pathlib import Path

sys.dont_write_bytecode = True  # nada de __pycache__ na árvore do projeto
sys.path.insert(0, str(Path(__file__).resolve().parent))
from relatorio import relatorio  # noqa: E402

RAIZ = Path(__file__).resolve().parent.parent
REMESSAS = [("06", "1"), ("06", "0"), ("00", "1"), ("00", "0")]
INICIO, FIM = "<!-- bench:inicio -->", "<!-- bench:fim -->"


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def chave_demo():
    # A instalação em cache vale enquanto o DDL e a demonstração não mudam.
    h = hashlib.sha1()
    for p in sorted((RAIZ / "schema").rglob("*")):
        if p.is_file() and p.suffix in (".sql", ".cpp", ".h"):
            h.update(p.name.encode()); h.update(p.read_bytes())
    return h.hexdigest()[:10]


def instalacao(cli, cache, escala):
    chave = chave_demo()
    pasta = cache / f"escala{escala}-{chave}"
    if not (pasta / "Qova.ini").exists():
        for velha in cache.glob(f"escala{escala}-*"):
            shutil.rmtree(velha, ignore_errors=True)
        log(f"criando a demonstração de escala {escala} em {pasta}")
        subprocess.run([cli, "demo", str(pasta), "--escala", str(escala)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return pasta


def copia_sem_indices(origem):
    # Cópia onde o medidor tira os índices de desempenho (a original fica intacta).
    destino = origem.parent / (origem.name + "-sem-indices")
    shutil.rmtree(destino, ignore_errors=True)
    shutil.copytree(origem, destino)
    ini = destino / "Qova.ini"
    ini.write_text(ini.read_text().replace(str(origem), str(destino)))
    return destino


def argumentos(medidor, inst, rr, ent, destino, piso):
    return [medidor, "--instalacao", str(inst), "--referencia", rr, "--entidade", ent,
            "--destino", str(destino)] + (["--piso"] if piso else [])


def medir(medidor, inst, rr, ent, destino, piso=False, sem_indices=False, manter=False):
    args = argumentos(medidor, inst, rr, ent, destino, piso)
    if sem_indices:
        args.append("--sem-indices")
    r = subprocess.run(args, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit(f"falhou: {' '.join(args)}\n{r.stderr}")
    arquivos, total, pico = [], None, 0
    for linha in r.stdout.splitlines():
        c = linha.split("\t")
        if c[0] == "#total":
            total = (float(c[3]), float(c[4]))
        elif c[0] == "#pico_kb":
            pico = int(c[1])
        else:
            arquivos.append({"arquivo": c[0], "registros": int(c[1] or 0), "bytes": int(c[2]),
                             "relogio": float(c[3]), "cpu": float(c[4])})
    if not manter:
        shutil.rmtree(destino, ignore_errors=True)
    return {"arquivos": arquivos, "total": total, "pico_kb": pico}


def instrucoes(medidor, inst, rr, ent, destino, piso):
    """Instruções executadas (Ir) do processo inteiro no callgrind: repetível, ao
    contrário do tempo numa máquina dividida. Banco, partida e programa contam."""
    destino.mkdir(parents=True, exist_ok=True)
    perfil = destino.parent / f"callgrind-{rr}-{ent}-{'piso' if piso else 'programa'}.out"
    args = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={perfil}",
            *argumentos(medidor, inst, rr, ent, destino, piso)]
    r = subprocess.run(args, capture_output=True, text=True)
    shutil.rmtree(destino, ignore_errors=True)
    if r.returncode != 0:
        raise SystemExit(f"falhou: {' '.join(args)}\n{r.stderr}")
    for linha in r.stderr.splitlines():
        if "Collected :" in linha:
            return int(linha.split(":")[-1])
    raise SystemExit(f"callgrind sem total de instruções: {' '.join(args)}")


def perfil_callgrind(medidor, cache, cli):
    """Programa / piso em instruções, escala 1, remessas do bimestre 06."""
    if shutil.which("valgrind") is None:
        log("valgrind ausente: razão no callgrind não medida")
        return {}
    inst = instalacao(cli, cache, 1)
    cg = {}
    for ent in ("1", "0"):
        log(f"callgrind: escala 1, remessa 06, entidade {ent}")
        cg[ent] = {"programa": instrucoes(medidor, inst, "06", ent, cache / "saida-cg", False),
                   "piso": instrucoes(medidor, inst, "06", ent, cache / "saida-cg", True)}
    return cg


def conferir(cli, pasta, repeticoes):
    """CPU (ms) e pico de memória (KiB) de tceal-cli conferir na pasta, o menor de
    `repeticoes` execuções (cada uma num processo filho próprio)."""
    cpu, pico = None, 0
    for _ in range(repeticoes):
        r = subprocess.run(["/usr/bin/env", "python3", "-c",
                            "import resource, subprocess, sys\n"
                            "rc = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL,"
                            " stderr=subprocess.DEVNULL).returncode\n"
                            "u = resource.getrusage(resource.RUSAGE_CHILDREN)\n"
                            "print(rc, (u.ru_utime + u.ru_stime) * 1000, u.ru_maxrss)",
                            cli, "conferir", str(pasta)], capture_output=True, text=True,
                           check=True)
        rc, ms, kb = r.stdout.split()
        if int(rc) > 2:
            raise SystemExit(f"conferir {pasta} falhou com a saída {rc}")
        cpu = float(ms) if cpu is None else min(cpu, float(ms))
        pico = max(pico, int(kb))
    return {"cpu": cpu, "pico_kb": pico}


def minimo(execucoes):
    # Por arquivo, o menor tempo das repetições (o ruído só soma).
    base = execucoes[0]
    out = {"arquivos": [], "pico_kb": max(e["pico_kb"] for e in execucoes),
           "total": (min(e["total"][0] for e in execucoes), min(e["total"][1] for e in execucoes))}
    for i, a in enumerate(base["arquivos"]):
        m = dict(a)
        m["relogio"] = min(e["arquivos"][i]["relogio"] for e in execucoes)
        m["cpu"] = min(e["arquivos"][i]["cpu"] for e in execucoes)
        out["arquivos"].append(m)
    return out


def maquina():
    modelo = "?"
    try:
        for l in open("/proc/cpuinfo"):
            if l.startswith("model name"):
                modelo = l.split(":", 1)[1].strip(); break
    except OSError:
        pass
    mem = "?"
    try:
        for l in open("/proc/meminfo"):
            if l.startswith("MemTotal"):
                mem = f"{int(l.split()[1]) // 1024 // 1024} GiB"; break
    except OSError:
        pass
    fb = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "firebird3.0-server-core"],
                        capture_output=True, text=True).stdout or "?"
    return (f"{modelo}, {os.cpu_count()} núcleos, {mem} de memória; "
            f"{platform.system()} {platform.release()}; Firebird {fb} (motor embutido)")




def micro(binario):
    r = subprocess.run([binario, "--benchmark_format=json"], capture_output=True, text=True,
                       check=True)
    return {b["name"].split("/min_time")[0]: b for b in json.loads(r.stdout)["benchmarks"]}


def medir_tudo(a, cli, medidor, cache, escalas, build):
    res = {}  # (escala, rr, ent) -> {"programa":..., "piso":...}
    sem = {}  # escala -> piso sem índices (06, todas)
    conf = {}  # (escala, entidade) -> conferência do bimestre 06
    for escala in escalas:
        inst = instalacao(cli, cache, escala)
        saida = cache / "saida"
        # aquece o cache de páginas antes da primeira medida
        medir(medidor, inst, "06", "0", saida, piso=True)
        for rr, ent in REMESSAS:
            prog, piso = [], []
            for rep in range(a.repeticoes):
                # ordem alternada: nenhum dos dois modos leva sempre o cache frio
                ordem = [False, True] if rep % 2 == 0 else [True, False]
                for p in ordem:
                    # a primeira remessa do bimestre fica para a conferência
                    manter = rr == "06" and not p and rep == 0
                    (piso if p else prog).append(medir(medidor, inst, rr, ent, saida, piso=p,
                                                       manter=manter))
                    if manter:
                        conf[(escala, ent)] = conferir(cli, saida / "BIM062012", a.repeticoes)
                        shutil.rmtree(saida, ignore_errors=True)
            res[(escala, rr, ent)] = {"programa": minimo(prog), "piso": minimo(piso)}
            t = res[(escala, rr, ent)]
            log(f"escala {escala} remessa {rr} entidade {ent}: programa {t['programa']['total'][1]:.0f} ms,"
                f" piso {t['piso']['total'][1]:.0f} ms de CPU")
        if escala >= 10:
            copia = copia_sem_indices(inst)
            sem[escala] = medir(medidor, copia, "06", "0", saida, piso=True, sem_indices=True)
            shutil.rmtree(copia, ignore_errors=True)
    mic = micro(str(build / "bench/tceal-bench-micro"))
    cg = perfil_callgrind(medidor, cache, cli) if a.callgrind else {}
    return res, sem, mic, conf, cg


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--saida", default=str(RAIZ / "docs" / "desempenho.md"))
    ap.add_argument("--escalas", default="1,10,50")
    ap.add_argument("--repeticoes", type=int, default=2)
    ap.add_argument("--so-relatorio", action="store_true",
                    help="refaz o texto com as medidas guardadas da última execução")
    ap.add_argument("--sem-callgrind", dest="callgrind", action="store_false",
                    help="sem a razão programa/piso em instruções (escala 1)")
    a = ap.parse_args()
    build, cache = Path(a.build).resolve(), Path(a.cache).resolve()
    cache.mkdir(parents=True, exist_ok=True)
    cli = str(build / "src/cli/tceal-cli")
    medidor = str(build / "bench/tceal-bench-remessa")
    escalas = [int(e) for e in a.escalas.split(",")]
    carga0 = os.getloadavg()
    inicio = time.time()

    guardadas = cache / "medidas.json"
    if a.so_relatorio:
        d = json.loads(guardadas.read_text())
        res = {}
        for k, v in d["res"].items():
            e, rr, ent = k.split("|")
            res[(int(e), rr, ent)] = v
        sem = {int(k): v for k, v in d["sem"].items()}
        conf = {}
        for k, v in d.get("conf", {}).items():
            e, ent = k.split("|")
            conf[(int(e), ent)] = v
        mic, carga0, carga1, duracao = d["mic"], d["carga0"], d["carga1"], d["duracao"]
        cg = d.get("cg", {})
        quando = d.get("quando", time.time())
        escalas = d["escalas"]
    else:
        res, sem, mic, conf, cg = medir_tudo(a, cli, medidor, cache, escalas, build)
        carga1 = os.getloadavg()
        duracao = time.time() - inicio
        quando = time.time()
        guardadas.write_text(json.dumps({
            "res": {f"{e}|{rr}|{ent}": v for (e, rr, ent), v in res.items()},
            "sem": sem, "mic": mic, "cg": cg, "conf": {f"{e}|{ent}": v for (e, ent), v in conf.items()},
            "carga0": carga0, "carga1": carga1, "duracao": duracao,
            "escalas": escalas, "quando": quando}))

    texto = relatorio(res, sem, mic, conf, cg, escalas, carga0, carga1, duracao, a.repeticoes,
                      maquina(), quando)
    doc = Path(a.saida)
    antigo = doc.read_text() if doc.exists() else f"# Desempenho\n\n{INICIO}\n{FIM}\n"
    if INICIO in antigo and FIM in antigo:
        novo = antigo.split(INICIO)[0] + INICIO + "\n" + texto + FIM + antigo.split(FIM, 1)[1]
    else:
        novo = antigo + "\n" + INICIO + "\n" + texto + FIM + "\n"
    doc.write_text(novo)
    print(texto)


if __name__ == "__main__":
    main()
