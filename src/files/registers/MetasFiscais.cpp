// METASFISCAISANEXOI: as oito metas fiscais anuais da LDO (anexo I), lidas do
// arquivo LDOMETAS.XML que o módulo da LDO grava. Só no orçamento; sempre um registro.

#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/PacoteDados.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QFileInfo>
#include <QHash>

namespace tceal {

namespace {

// Os campos das metas, na ordem das linhas "1" a "8" do arquivo.
const char* const kMetas[] = {"MetasReceitasAnuais",      "ReceitasPrimarias",
                              "MetasDespesasAnuais",      "DespesasPrimarias",
                              "ResultadoPrimario",        "ResultadoNominal",
                              "DividaPublicaConsolidada", "DividaConsolidadaLiquida"};

std::vector<Campo> campos() {
    std::vector<Campo> todos{CampoUndGestora("cgc"), CampoBimestre(TipoCampo::Inteiro),
                             CampoExercicio(TipoCampo::Texto)};
    for (const char* meta : kMetas)
        todos.push_back(DoGerador(QLatin1String(meta), 15));
    return todos;
}
const std::vector<Campo> kCampos = campos();
const DefinicaoConjunto kMetasFiscais = Conjunto("MetasFiscaisAnexoI", kCampos);

// A entidade da instalação, seja qual for a escolhida na janela.
const QString kEmpresa = QStringLiteral(
    "SELECT A.* FROM TABEMPRESA A WHERE A.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) ");

// VCRRA de cada linha pelo COD; com COD repetido vale a primeira linha.
QHash<QString, QString> valoresPorLinha(const QString& arquivo) {
    QHash<QString, QString> valores;
    if (!QFileInfo::exists(arquivo))
        return valores;
    const PacoteDados metas = PacoteDados::carregar(arquivo);
    for (qsizetype i = 0; i < metas.linhas.size(); ++i) {
        const QString cod = metas.valor(i, u"COD");
        if (!valores.contains(cod))
            valores.insert(cod, metas.valor(i, u"VCRRA"));
    }
    return valores;
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    const QString arquivo =
        BuscaCaminho(QStringLiteral("D"), LeConfiguracaoQova(g.pastaInstalacao())) +
        QStringLiteral("LDOMETAS.XML");
    // Sem filtro de entidade: uma linha só, a da empresa atual.
    g.SQL(kEmpresa, false);
    c.acrescentar();
    PreencherCampos(g, c, kCampos);
    // Arquivo ou linha que falta: a meta sai "0.00".
    const QHash<QString, QString> valores = valoresPorLinha(arquivo);
    for (int linha = 1; linha <= 8; ++linha)
        c.definir(QString::fromLatin1(kMetas[linha - 1]),
                  FormataCampo(QStringLiteral("V"),
                               valores.value(QString::number(linha), QStringLiteral("0")), 2));
    c.gravar();
    return g.passo();
}

} // namespace

const DefinicaoGerador METASFISCAISANEXOI{"METASFISCAISANEXOI", kMetasFiscais, &corpo};

} // namespace tceal
