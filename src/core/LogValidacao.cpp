/*
 * Keeps validation findings in a ConjuntoRegistros with four text columns and moves it to and from
 * LOG_TCEAL.XML through PacoteDados. registrar creates the set on first use and appends one row
 * per finding. salvarNaPasta writes it through the temporary-and-rename path, and carregarDaPasta
 * replaces the rows with those in the file.
 */
#include "core/LogValidacao.h"

#include "core/GravacaoSegura.h"
#include "core/PacoteDados.h"

#include <QDir>
#include <QFile>

namespace tceal {

namespace {

// The field order here matches the indexes 0 to 3 used by registrar, and the widths become WIDTH
// in the saved packet.
const DefinicaoConjunto kCdsLog{QStringLiteral("CdsLog"),
                                {{QStringLiteral("ARQUIVO"), TipoCampo::Texto, 100},
                                 {QStringLiteral("TIPOERRO"), TipoCampo::Texto, 30},
                                 {QStringLiteral("PROBLEMA"), TipoCampo::Texto, 255},
                                 {QStringLiteral("CORRECAO"), TipoCampo::Texto, 255}}};

QString classe(const QString& codigo) {
    if (codigo == QLatin1String("I"))
        return QStringLiteral("Indicativo");
    if (codigo == QLatin1String("E"))
        return QStringLiteral("Impeditivo");
    return {};
}

} // namespace

void LogValidacao::criar() {
    conjunto_ = std::make_unique<ConjuntoRegistros>(kCdsLog);
}

void LogValidacao::esvaziar() {
    if (conjunto_)
        conjunto_->limpar();
}

void LogValidacao::registrar(const QString& arquivo, const QString& codigo, const QString& problema,
                             const QString& correcao) {
    if (!conjunto_)
        criar();
    conjunto_->acrescentar();
    conjunto_->definir(qsizetype(0), arquivo);
    conjunto_->definir(qsizetype(1), classe(codigo));
    conjunto_->definir(qsizetype(2), problema);
    conjunto_->definir(qsizetype(3), correcao);
    conjunto_->gravar();
}

void LogValidacao::salvarNaPasta(const QString& pasta) const {
    const QString caminho = QDir(pasta).filePath(kArquivoLog);
    // Leftovers from interrupted writes in this folder are cleared first.
    RemoverTemporarios(pasta);
    // Gravado por cima só quando completo: o log anterior fica até o novo existir.
    if (conjunto_)
        PacoteDados::deConjunto(*conjunto_).salvar(caminho);
    else if (QFile::exists(caminho))
        QFile::remove(caminho);
}

bool LogValidacao::carregarDaPasta(const QString& pasta) {
    const QString caminho = QDir(pasta).filePath(kArquivoLog);
    if (!QFile::exists(caminho))
        return false;
    // The file is loaded before criar, so an unreadable file throws and leaves a log that did not
    // exist still nonexistent.
    const PacoteDados pacote = PacoteDados::carregar(caminho);
    if (!conjunto_)
        criar();
    // paraConjunto clears the set first, so the loaded rows replace the current findings instead
    // of adding to them.
    pacote.paraConjunto(*conjunto_);
    return true;
}

QString LogValidacao::campo(qsizetype linha, const char* nome) const {
    if (!conjunto_)
        return {};
    return conjunto_->textoEm(linha, conjunto_->campoExistente(QString::fromLatin1(nome)));
}

} // namespace tceal
