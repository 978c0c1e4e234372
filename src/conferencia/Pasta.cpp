/*
 * Turns a remittance folder name into either the initial budget or a bimester and year, and wraps
 * that folder on disk. The constructor keeps the layouts the folder's kind requires and indexes
 * the files present by lowercase name. Each file's table is read only on the first tabela call,
 * and the table and its read problems are cached under the lowercase name. problemas finds nothing
 * for a file until tabela has been asked for it.
 */
#include "conferencia/Pasta.h"

#include <QDir>
#include <QRegularExpression>

namespace tceal::conferencia {

QString IdentificacaoPasta::nome() const {
    // Example: bimestre 3 and ano 2012 give "BIM032012"; the bimester is zero-padded to two
    // digits.
    return orcamento ? QStringLiteral("ORC_INICIAL")
                     : QStringLiteral("BIM%1%2").arg(bimestre, 2, 10, QLatin1Char('0')).arg(ano);
}

bool identificarPasta(const QString& nome, IdentificacaoPasta& id, QString& motivo) {
    // Resets id so that no field from an earlier value survives; on the out-of-range failure id
    // still holds the parsed numbers.
    id = IdentificacaoPasta();
    // Case is ignored, so "orc_inicial" is accepted too; ano stays 0 here.
    if (nome.compare(QLatin1String("ORC_INICIAL"), Qt::CaseInsensitive) == 0) {
        id.orcamento = true;
        return true;
    }
    // The whole name must be BIM, exactly two digits, then exactly four; "BIM32012" fails. It is
    // static, so it is compiled once.
    static const QRegularExpression bim(QStringLiteral("^BIM(\\d\\d)(\\d\\d\\d\\d)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bim.match(nome);
    if (!m.hasMatch()) {
        motivo = QStringLiteral("o nome \"%1\" não é de uma pasta de remessa: o gerador grava "
                                "BIMrrAAAA (bimestre rr de AAAA) ou ORC_INICIAL")
                     .arg(nome);
        return false;
    }
    id.bimestre = m.captured(1).toInt();
    id.ano = m.captured(2).toInt();
    // The pattern admits 00 to 99, so "BIM072012" matches here but is rejected, and motivo quotes
    // the captured "07".
    if (id.bimestre < 1 || id.bimestre > 6) {
        motivo =
            QStringLiteral("\"%1\": o bimestre %2 não existe (01 a 06)").arg(nome, m.captured(1));
        return false;
    }
    return true;
}

Pasta::Pasta(const QString& caminho, const IdentificacaoPasta& id_, const Leiautes& leiautes)
    : id(id_), caminho_(caminho) {
    // exigidos_ holds pointers into leiautes, so that container must outlive the Pasta; the order
    // follows leiautes.
    for (const LeiauteArquivo& l : leiautes)
        if (id.orcamento ? l.orcamento : l.bimestre)
            exigidos_.push_back(&l);
    // Regular files, hidden ones included, sorted by name. When two names differ only in case, the
    // later one overwrites the earlier in presentes_.
    const QStringList arquivos = QDir(caminho).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& a : arquivos)
        presentes_.insert(a.toLower(), a);
}

QString Pasta::nome() const {
    // The last path component as it is on disk, which may differ from id.nome().
    return QDir(caminho_).dirName();
}

bool Pasta::exige(const QString& arquivo) const {
    for (const LeiauteArquivo* l : exigidos_)
        if (l->arquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Pasta::nomeReal(const QString& arquivo) const {
    // An empty string when no present file matches in any case.
    return presentes_.value(arquivo.toLower());
}

QStringList Pasta::outrosArquivos() const {
    QStringList v;
    for (auto it = presentes_.cbegin(); it != presentes_.cend(); ++it)
        if (!exige(it.value()))
            v << it.value();
    v.sort();
    return v;
}

const Tabela* Pasta::tabela(const QString& arquivo) {
    const QString chave = arquivo.toLower();
    const auto it = lidos_.find(chave);
    // A hit returns the cached result even when it is null, so a missing or unrequired file is not
    // looked up again.
    if (it != lidos_.end())
        return it->second.tabela.get();
    const LeiauteArquivo* leiaute = nullptr;
    // When several layouts share the name, the last one wins.
    for (const LeiauteArquivo* l : exigidos_)
        if (l->arquivo.toLower() == chave)
            leiaute = l;
    const QString real = nomeReal(arquivo);
    // The entry is created before reading, so a file that is missing or not required is cached as
    // a null table with no problems.
    Lido& lido = lidos_[chave];
    if (leiaute != nullptr && !real.isEmpty())
        lido.tabela = lerTabela(QDir(caminho_).filePath(real), real, *leiaute, lido.problemas);
    return lido.tabela.get();
}

const std::vector<ProblemaLeitura>& Pasta::problemas(const QString& arquivo) const {
    // A static empty vector lets a reference be returned for files never read.
    static const std::vector<ProblemaLeitura> nenhum;
    const auto it = lidos_.find(arquivo.toLower());
    return it == lidos_.end() ? nenhum : it->second.problemas;
}

} // namespace tceal::conferencia
