/*
 * Checks one remessa folder end to end. conferir validates the path and folder name, opens the
 * folder and any same-year sibling folders beside it, runs the frame check, then applies every
 * catalog rule that fits the folder's kind through one shared Contexto. Rules whose own files are
 * missing or malformed, or that throw NaoConferida, count as not checked, and NaoAplicavel takes a
 * rule back out of the count. The resulting Resultado can be rendered as a summary line, as
 * tab-separated lines or as a semicolon spreadsheet in Windows-1252.
 */
#include "conferencia/Conferencia.h"

#include "conferencia/Regras.h"
#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFileInfo>

namespace tceal::conferencia {

QString textoSeveridade(Severidade s) {
    return s == Severidade::Impeditivo ? QStringLiteral("Impeditivo")
                                       : QStringLiteral("Indicativo");
}

int Resultado::impeditivos() const {
    return int(std::count_if(achados.begin(), achados.end(), [](const Achado& a) {
        return a.severidade == Severidade::Impeditivo;
    }));
}

int Resultado::indicativos() const {
    // Derived as total minus impeditivos, which holds because Severidade has only two values.
    return int(achados.size()) - impeditivos();
}

QString Resultado::resumo() const {
    // A folder that is not a remessa reports only its reason, with no counts.
    if (!pastaDeRemessa)
        return QStringLiteral("Não é pasta de remessa: ") + motivo + QLatin1Char('.');
    QString s = QStringLiteral("Conferência de %1: ").arg(pasta);
    if (achados.empty())
        s += QStringLiteral("nenhum achado");
    else
        s += QStringLiteral("%1 impeditivo(s) e %2 indicativo(s)")
                 .arg(impeditivos())
                 .arg(indicativos());
    s += QStringLiteral(" em %1 arquivo(s) lido(s); %2 regra(s) aplicada(s)")
             .arg(arquivos)
             .arg(regras);
    // Example ending: 2 impeditivos, 1 indicativo, 14 files, 30 rules and 1 unchecked give "... 30
    // regra(s) aplicada(s), 1 não conferida(s)."
    if (naoConferidas > 0)
        s += QStringLiteral(", %1 não conferida(s)").arg(naoConferidas);
    return s + QLatin1Char('.');
}

namespace {

// Flattened to one line, then quoted with inner quotes doubled when it holds ';' or '"'; e.g.
// a"b;c becomes "a""b;c".
QString celula(const QString& t) {
    QString v = UmaLinha(t);
    if (v.contains(u';') || v.contains(u'"'))
        v = u'"' + v.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return v;
}

QStringList campos(const Achado& a) {
    return {a.regra, textoSeveridade(a.severidade), a.arquivo, a.registro, a.mensagem};
}

bool aplica(const Regra& r, const IdentificacaoPasta& id) {
    // Aplica::Todas fits every folder; otherwise the rule's kind must match whether this folder is
    // an ORC_INICIAL.
    return r.aplica == Aplica::Todas || (r.aplica == Aplica::Orcamento) == id.orcamento;
}

// Um arquivo da própria remessa que a regra lê falta ou não se lê: a moldura já
// o apontou, e a regra fica como não conferida, sem achado.
bool faltaArquivoProprio(const Regra& r, Pasta& remessa) {
    for (const ArquivoLido& a : r.arquivos) {
        if (a.alcance != Alcance::Remessa)
            continue;
        // An entry may name several files separated by ", ", each checked alone; files this folder
        // does not require are ignored.
        for (const QString& nome : QString::fromUtf8(a.arquivo).split(QStringLiteral(", "))) {
            if (!remessa.exige(nome))
                continue;
            const Tabela* t = remessa.tabela(nome);
            if (t == nullptr || t->malformado())
                return true;
        }
    }
    return false;
}

// Exercício de uma ORC_INICIAL: o do seu InfoRemessa.xml (0 quando não se lê).
int anoDoOrcamento(Pasta& p) {
    const Tabela* t = p.tabela(QStringLiteral("InfoRemessa.xml"));
    if (t == nullptr || t->malformado() || t->quantidade() == 0)
        return 0;
    // Exercicio comes from the first record; toInt also yields 0 for text that is not a number.
    return t->texto(0, t->campo(u"Exercicio")).toInt();
}

// Pastas ao lado de mesma natureza e ano: a ORC_INICIAL e os bimestres anteriores.
std::vector<std::unique_ptr<Pasta>> irmas(const QString& caminho, const IdentificacaoPasta& id,
                                          const Leiautes& leiautes) {
    std::vector<std::unique_ptr<Pasta>> v;
    // An ORC_INICIAL is compared with no siblings, so none are opened.
    if (id.orcamento)
        return v;
    const QDir mae = QFileInfo(caminho).absoluteDir();
    for (const QString& nome : mae.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        IdentificacaoPasta outra;
        QString motivo;
        if (!identificarPasta(nome, outra, motivo))
            continue;
        // Example: for bimestre 3 only bimestres 1 and 2 of the same year are kept; other years
        // and later bimestres are skipped.
        const bool anterior =
            !outra.orcamento && outra.ano == id.ano && outra.bimestre < id.bimestre;
        if (!outra.orcamento && !anterior)
            continue;
        auto p = std::make_unique<Pasta>(mae.filePath(nome), outra, leiautes);
        if (outra.orcamento) {
            // An orçamento sibling's year is taken from its InfoRemessa.xml, and it is kept only
            // when that equals this folder's year.
            p->id.ano = anoDoOrcamento(*p);
            if (p->id.ano != id.ano)
                continue;
        }
        v.push_back(std::move(p));
    }
    return v;
}

} // namespace

QString linhaTabulada(const Achado& a) {
    QStringList v = campos(a);
    for (QString& x : v)
        x = UmaLinha(x);
    return v.join(u'\t');
}

QByteArray planilha(const std::vector<Achado>& achados) {
    QString t = QStringLiteral("Regra;Severidade;Arquivo;Registro;Mensagem\r\n");
    for (const Achado& a : achados) {
        QStringList v = campos(a);
        for (QString& x : v)
            x = celula(x);
        t += v.join(u';') + QStringLiteral("\r\n");
    }
    return paraWin1252(t);
}

Resultado conferir(const QString& caminho, const Leiautes& leiautes) {
    Resultado res;
    const QFileInfo info(QDir::cleanPath(caminho));
    res.pasta = info.fileName();
    if (!info.exists()) {
        res.motivo = QStringLiteral("\"%1\" não existe").arg(caminho);
        return res;
    }
    if (!info.isDir()) {
        res.motivo = QStringLiteral("\"%1\" é um arquivo, não uma pasta").arg(caminho);
        return res;
    }
    IdentificacaoPasta id;
    // Only the last path component is identified; a name that fails returns with pastaDeRemessa
    // false and motivo filled.
    if (!identificarPasta(info.absoluteFilePath().section(u'/', -1), id, res.motivo))
        return res;
    // Sem ler a pasta, todo arquivo pareceria faltar: é falha, não achado.
    if (!QDir(info.absoluteFilePath()).isReadable())
        throw ErroArquivo(
            QStringLiteral("Não foi possível ler a pasta \"%1\".").arg(info.absoluteFilePath()));
    res.pastaDeRemessa = true;
    Pasta remessa(info.absoluteFilePath(), id, leiautes);
    if (id.orcamento)
        remessa.id.ano = anoDoOrcamento(remessa);
    Contexto c(remessa, irmas(info.absoluteFilePath(), remessa.id, leiautes));
    conferirMoldura(c);
    // Counts the required files the folder actually has.
    for (const LeiauteArquivo* l : remessa.exigidos())
        if (remessa.tabela(l->arquivo) != nullptr)
            ++res.arquivos;
    for (const Regra& r : Catalogo()) {
        // Rules without verificar run inside conferirMoldura and are not counted here.
        if (r.verificar == nullptr || !aplica(r, remessa.id))
            continue;
        c.definirRegra(r);
        ++res.regras;
        // Counted as applied and not checked, with no finding, since the frame check already
        // reported the file.
        if (faltaArquivoProprio(r, remessa)) {
            ++res.naoConferidas;
            continue;
        }
        try {
            r.verificar(c);
        } catch (const NaoConferida& n) {
            // A sibling problem becomes an indicativo "not checked" finding through the context; a
            // problem in the folder's own file is only counted.
            if (n.irma)
                c.naoConferida(n.motivo);
            else
                ++res.naoConferidas;
        } catch (const NaoAplicavel&) {
            // Undoes the count above, e.g. for a rule needing the previous bimestre when this is
            // the first.
            --res.regras;
        }
    }
    // Adds the not-checked cases the context recorded for sibling failures.
    res.naoConferidas += c.naoConferidas();
    res.achados = c.achados();
    return res;
}

} // namespace tceal::conferencia
