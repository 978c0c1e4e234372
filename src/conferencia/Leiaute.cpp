/*
 * Supplies two lookups about SICAP files: the record element name derived from a layout's file
 * name, and a fixed list of key fields for each known file. The key table is keyed by lowercase
 * file name and built once, on first use. Tabela's constructor calls camposChave to choose the
 * fields that label a record in the findings.
 */
#include "conferencia/Leiaute.h"

#include <QHash>

namespace tceal::conferencia {

// Strips a trailing ".xml" in any case, so "Empenho.xml" gives "Empenho" and "Orgao.XML" gives
// "Orgao". A name without that suffix is returned unchanged.
QString LeiauteArquivo::elemento() const {
    QString e = arquivo;
    if (e.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        e.chop(4);
    return e;
}

namespace {

// A célula do orçamento, chave dos saldos da despesa.
const QStringList kCelula = {"CodOrgao",    "CodUndOrcamentaria", "CodFuncao",  "CodSubFuncao",
                             "CodPrograma", "CodProjAtividade",   "CodRubrica", "CodRecVinculado"};

// A function-local static, built on the first call. balancetedespesa and loadespesa share the
// eight-field budget cell kCelula.
const QHash<QString, QStringList>& chaves() {
    static const QHash<QString, QStringList> t = {
        {"orgao.xml", {"CodOrgao"}},
        {"undorcamentaria.xml", {"CodOrgao", "CodUndOrcamentaria"}},
        {"funcao.xml", {"CodFuncao"}},
        {"subfuncao.xml", {"CodSubFuncao"}},
        {"programa.xml", {"CodPrograma"}},
        {"projatividade.xml", {"CodProjAtividade"}},
        {"rubricadespesa.xml", {"CodRubrica"}},
        {"recursovinculado.xml", {"CodRecVinculado"}},
        {"credor.xml", {"CodCredor"}},
        {"contadisponibilidade.xml", {"CodContaBalancete", "NumContaCorrente"}},
        {"decretoaltorcamentaria.xml", {"NumDocumento", "NumAlteracao"}},
        {"empenho.xml", {"NumEmpenho", "Data", "Sinal"}},
        {"liquidacao.xml", {"NumEmpenho", "NumLiquidacao", "Sinal"}},
        {"comprovanteliquidacao.xml", {"NumEmpenho", "NumLiquidacao", "NumDocumento"}},
        {"pagamento.xml", {"NumEmpenho", "NumPagamento", "NumLiquidacao", "Data"}},
        {"depositopagamento.xml",
         {"NumEmpenho", "NumPagamento", "NumLiquidacao", "CodContaBalancete"}},
        {"pagamentofinanceiro.xml",
         {"NumEmpenho", "NumPagamento", "NumLiquidacao", "CodContaBalancete"}},
        {"balancetedespesa.xml", kCelula},
        {"balancetereceita.xml", {"CodContaReceita", "CodRecVinculado"}},
        {"receita.xml", {"CodContaReceita"}},
        {"recdespextraorcamentarias.xml",
         {"IdentificadorDR", "NumerodaExtraOrcamentario", "CodContaBalancete"}},
        {"transferencias.xml",
         {"CodContaBalancete", "Data", "CodContaCreditada", "CodContaDebitada"}},
        {"alteracoesleis.xml", {"NumLeiAlteracao"}},
        {"balanceteverificacao.xml", {"CodContaBalancete"}},
        {"inforemessa.xml", {"CodUndGestora"}},
        {"ppa.xml", {"CodOrgao", "CodUndOrcamentaria", "CodPrograma", "CodProjAtividade"}},
        {"ppaloa.xml", {"NumLeiPPA"}},
        {"loareceita.xml", {"CodContaReceita", "CodRecVinculado"}},
        {"loadespesa.xml", kCelula},
        {"leisorcamentarias.xml", {"NumLOA"}},
    };
    return t;
}

} // namespace

const QStringList& camposChave(const QString& arquivo) {
    static const QStringList nenhum;
    // The name is lowercased before the lookup, so "Empenho.xml" finds the "empenho.xml" entry.
    const auto it = chaves().constFind(arquivo.toLower());
    // An unknown file gets a reference to a static empty list, which stays valid after return. Its
    // records are then labelled by number.
    return it == chaves().constEnd() ? nenhum : *it;
}

} // namespace tceal::conferencia
