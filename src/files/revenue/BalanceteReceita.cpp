// BALANCETERECEITA: orçado, meta do bimestre e arrecadado até o bimestre de cada
// conta de receita das fichas orçamentárias da entidade (uma linha por conta e
// vínculo), de todos os seus ancestrais e, zeradas, das contas sintéticas de
// receita que nenhuma ficha alcança. A meta das sintéticas é refeita no fim
// como a soma das metas das analíticas abaixo delas.

#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/PacoteDados.h"
#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

#include <QFile>
#include <QStringList>
#include <utility>

namespace tceal {

namespace {

const std::vector<Campo> kCampos{
    CampoUndGestora(),
    CampoBimestre(TipoCampo::Inteiro),
    CampoExercicio(TipoCampo::Texto),
    DaColuna("CodOrgao", 2, "S", "CODORGAO"),
    DaColuna("CodUndOrcamentaria", 4, "S", "CODUNDORCAMENTARIA"),
    DaColuna("CodContaReceita", 17, "S", "CODCONTARECEITA"),
    DoGerador("ValorReceitaOrcada", 15),
    DoGerador("MetaArrecadacaoBimestral", 15),
    DoGerador("ValorReceitaRealizada", 15),
    DaColuna("CodRecVinculado", 9, "S", "CODRECVINCULADO"),
    DaColuna("Descricao", 255, "S", "DESCRICAO"),
    DaColuna("TipoNivelConta", 1, "S", "TIPONIVELCONTA"),
    // "I" não corta: o nível 10 sai "10"
    {QStringLiteral("NumNivelConta"), TipoCampo::Inteiro, 0, Fonte::Coluna, QStringLiteral("I"),
     QStringLiteral("NUMNIVELCONTA"), 1},
    DaColuna("CaracPeculiar", 3, "S", "CARACPECULIAR"),
};

// O arquivo sai em ordem de conta: índice em CodContaReceita.
DefinicaoConjunto definicao(const QString& nome) {
    DefinicaoConjunto d = Conjunto(nome, kCampos);
    d.indice = QStringLiteral("CodContaReceita");
    return d;
}
const DefinicaoConjunto kBalanceteReceita = definicao(QStringLiteral("BalanceteReceita"));

// --- instrução ---

// CASE do nível: o primeiro Nk que guarda o código dado.
QString casoNivel(const QString& codigo) {
    QString t = QStringLiteral("CASE");
    for (int i = 1; i <= 10; ++i)
        t += QStringLiteral(" WHEN ") + codigo + QStringLiteral(" = D.N") + QString::number(i) +
             QStringLiteral(" THEN '") + QString::number(i) + QStringLiteral("'");
    return t + QStringLiteral(" END");
}

// Membro das fichas: uma linha por entidade, conta e vínculo do tribunal.
const QString kFicha1 = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, A.balco_tce AS CODCONTARECEITA, "
    "CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) AS VALORRECEITAORCADA, CASE WHEN '");
const QString kFicha3 = QStringLiteral(
    "' = '12' THEN (CAST(SUM(A.TOTOR) / 12 AS numeric(14,2)) * 2) + (CAST(SUM(A.TOTOR) as "
    "numeric(14,2)) - (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 12)) ELSE CAST(SUM(A.TOTOR) / 12 "
    "as numeric(14,2)) * 2 END AS METAARRECADACAOBIMESTRAL, (SELECT COALESCE(SUM(Z.VAREC),0) FROM "
    "RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA W ON W.EMPRESA = "
    "Y.EMPRESA LEFT JOIN VINCODIGO CC ON CC.VINGRUPO = Y.VINGRUPO AND CC.VINCODIGO = Y.VINCODIGO "
    "INNER JOIN CONPLA_TCE DD ON DD.BALCO = Y.BALCO_TCE WHERE Y.EMPRESA = A.EMPRESA AND "
    "Y.BALCO_TCE = A.BALCO_TCE AND COALESCE(CC.VINCULO_TCE, '001000000') = COALESCE(C.VINCULO_TCE, "
    "'001000000') AND EXTRACT(MONTH FROM Z.DTLAN) <= '");
const QString kFicha5 =
    QStringLiteral("') AS VALORRECEITAREALIZADA, COALESCE(C.VINCULO_TCE, '001000000') AS "
                   "CODRECVINCULADO, D.TITCO AS DESCRICAO, D.TIPO AS TIPONIVELCONTA, ");
const QString kFicha6 = QStringLiteral(
    " AS NUMNIVELCONTA, '000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA "
    "= A.EMPRESA LEFT JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO "
    "INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE A.EXTRA = 'N' GROUP BY A.EMPRESA, "
    "B.CGC, A.BALCO_TCE, COALESCE(C.VINCULO_TCE,'001000000'), D.TITCO, D.TIPO, ");

// Membro de um nível, em pedaços: %1 é a coluna do nível (no terceiro, o vínculo
// do tribunal) e %2 a do nível de baixo.
const QString kNivel1 = QStringLiteral(
    "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
    "'99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, D.%1 AS CODCONTARECEITA, CAST(SUM(A.TOTOR) AS "
    "NUMERIC(14,2)) AS VALORRECEITAORCADA, CASE WHEN '");
const QString kNivel3 = QStringLiteral(
    "' = '12' THEN (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 2) + (CAST(SUM(A.TOTOR) as "
    "numeric(14,2)) - (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 12)) ELSE CAST(SUM(A.TOTOR) / 12 "
    "as numeric(14,2)) * 2 END AS METAARRECADACAOBIMESTRAL, (SELECT COALESCE(SUM(Z.VAREC),0) FROM "
    "RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA W ON W.EMPRESA = "
    "Y.EMPRESA INNER JOIN CONPLA_TCE DD ON DD.BALCO = Y.BALCO_TCE WHERE Y.EMPRESA = A.EMPRESA AND "
    "DD.%1 = D.%1 AND EXTRACT(MONTH FROM Z.DTLAN) <= '");
const QString kNivel5 = QStringLiteral("') AS VALORRECEITAREALIZADA, '%1' AS CODRECVINCULADO, "
                                       "E.TITCO AS DESCRICAO, E.TIPO AS TIPONIVELCONTA, ");
const QString kNivel6 =
    QStringLiteral(" AS NUMNIVELCONTA, '000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA "
                   "B ON B.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE "
                   "INNER JOIN CONPLA_TCE E ON E.BALCO = D.%1 WHERE D.%1 <> D.%2 AND A.EXTRA = 'N' "
                   "GROUP BY A.EMPRESA, B.CGC, D.%1, E.TITCO, E.TIPO, ");

// Contas sintéticas de receita (4 e 9, menos 412) que nenhuma ficha alcança:
// linhas zeradas da entidade atual da suíte.
const QString kZeros = QStringLiteral(
    "select (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, (SELECT TABEMPRESA.CGC FROM TABEMPRESA "
    "WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA, (SELECT "
    "CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, "
    "Z.BALCO, CAST(0 AS NUMERIC(14,2)) AS VALORRECEITAORCADA, CAST(0 AS NUMERIC(14,2)) AS "
    "METAARRECADACAOBIMESTRAL, CAST(0 AS NUMERIC(14,2)) AS VALORRECEITAREALIZADA, '000000000' AS "
    "CODRECVINCULADO, Z.TITCO AS DESCRICAO, Z.TIPO AS TIPONIVELCONTA, CASE WHEN Z.BALCO = Z.N1 "
    "THEN '1' WHEN Z.BALCO = Z.N2 THEN '2' WHEN Z.BALCO = Z.N3 THEN '3' WHEN Z.BALCO = Z.N4 THEN "
    "'4' WHEN Z.BALCO = Z.N5 THEN '5' WHEN Z.BALCO = Z.N6 THEN '6' WHEN Z.BALCO = Z.N7 THEN '7' "
    "WHEN Z.BALCO = Z.N8 THEN '8' WHEN Z.BALCO = Z.N9 THEN '9' WHEN Z.BALCO = Z.N10 THEN '10' END "
    "AS NUMNIVELCONTA, '000' AS CARACPECULIAR from conpla_tce Z where Z.tipo = 'S' AND Z.BALCO NOT "
    "LIKE '412%' AND SUBSTRING(Z.BALCO FROM 1 FOR 1) IN ('4','9') AND NOT EXISTS (SELECT "
    "A.balco_tce AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE "
    "WHERE A.EXTRA = 'N' AND D.BALCO = Z.BALCO GROUP BY A.BALCO_TCE UNION SELECT D.N9 AS "
    "CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N9 <> "
    "D.N10 AND D.N9 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N9 UNION SELECT D.N8 AS CODCONTARECEITA "
    "FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N8 <> D.N9 AND D.N8 = "
    "Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N8 UNION SELECT D.N7 AS CODCONTARECEITA FROM RECDIS A "
    "INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N7 <> D.N8 AND D.N7 = Z.BALCO AND "
    "A.EXTRA = 'N' GROUP BY D.N7 UNION SELECT D.N6 AS CODCONTARECEITA FROM RECDIS A INNER JOIN "
    "CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N6 <> D.N7 AND A.EXTRA = 'N' AND D.N6 = Z.BALCO "
    "GROUP BY D.N6 UNION SELECT D.N5 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON "
    "D.BALCO = A.BALCO_TCE WHERE D.N5 <> D.N6 AND D.N5 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N5 "
    "UNION SELECT D.N4 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = "
    "A.BALCO_TCE WHERE d.N4 <> D.N5 AND D.N4 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N4 UNION "
    "SELECT D.N3 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE "
    "WHERE D.N3 <> D.N4 AND D.N3 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N3 UNION SELECT D.N2 AS "
    "CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N2 <> "
    "D.N3 AND D.N2 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N2 UNION SELECT D.N1 AS CODCONTARECEITA "
    "FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N1 <> D.N2 AND D.N1 = "
    "Z.BALCO AND A.EXTRA = 'N' GROUP BY D.n1)");

QString membroFicha(const QString& mes2) {
    const QString caso = casoNivel(QStringLiteral("A.BALCO_TCE"));
    return kFicha1 + mes2 + kFicha3 + mes2 + kFicha5 + caso + kFicha6 + caso;
}

QString membroNivel(int k, const QString& mes2) {
    const QString n = QStringLiteral("N") + QString::number(k);
    const QString abaixo = QStringLiteral("N") + QString::number(k + 1);
    // só o nível 1 leva o vínculo livre
    const QString vinculo = k == 1 ? QStringLiteral("001000000") : QStringLiteral("000000000");
    const QString caso = casoNivel(QStringLiteral("D.") + n);
    return kNivel1.arg(n) + mes2 + kNivel3.arg(n) + mes2 + kNivel5.arg(vinculo) + caso +
           kNivel6.arg(n, abaixo) + caso;
}

// Fichas, níveis 9 a 1 e as contas zeradas numa só união.
QString instrucao(const QString& mes2) {
    QStringList membros{membroFicha(mes2)};
    for (int k = 9; k >= 1; --k)
        membros << membroNivel(k, mes2);
    membros << kZeros;
    return membros.join(QStringLiteral(" UNION "));
}

// --- registros ---

// Os três valores saem sem sinal: deduções (contas 9) também positivas.
const char* const kValores[][2] = {
    {"ValorReceitaOrcada", "VALORRECEITAORCADA"},
    {"MetaArrecadacaoBimestral", "METAARRECADACAOBIMESTRAL"},
    {"ValorReceitaRealizada", "VALORRECEITAREALIZADA"},
};

void valores(ContextoArquivo& g, ConjuntoRegistros& c) {
    for (const auto& v : kValores)
        c.definir(QString::fromLatin1(v[0]),
                  FormataCampo(QStringLiteral("V"),
                               g.coluna(QLatin1String(v[1])).remove(QLatin1Char('-')), 2));
}

// --- metas das sintéticas ---

const QString kCopia = QStringLiteral("BALANCETERECEITA.XML");

// Código sem os "0" finais, aparado: o prefixo das contas abaixo dele.
QString prefixo(const QString& codigo) {
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == QLatin1Char('0'))
        --n;
    return codigo.left(n).trimmed();
}

// Valor escrito no registro ("15.50") em décimos de milésimo, sem sinal.
qint64 dezMilesimos(QString valor) {
    valor.remove(QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char(','));
    qint64 v = 0;
    if (!LeDecimalSuite(valor, v))
        throw ValorInvalido(valor, u"floating point value");
    return v;
}

// Décimos de milésimo na forma de texto da suíte ("15,5000"), para o "V".
QString textoSuite(qint64 v) {
    const qint64 a = v < 0 ? -v : v;
    return QStringLiteral("%1%2,%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

// A cópia só vale durante o recálculo: sai da pasta também quando a leitura
// falha. Não conseguir apagá-la não muda o arquivo gerado; a próxima execução
// tenta de novo antes de gravar, e sem conseguir a gravação falha com mensagem.
class CopiaDeTrabalho {
public:
    explicit CopiaDeTrabalho(QString arquivo) : arquivo_(std::move(arquivo)) { apagar(); }
    ~CopiaDeTrabalho() { apagar(); }
    CopiaDeTrabalho(const CopiaDeTrabalho&) = delete;
    CopiaDeTrabalho& operator=(const CopiaDeTrabalho&) = delete;
    const QString& arquivo() const { return arquivo_; }

private:
    void apagar() const {
        if (QFile::exists(arquivo_))
            QFile::remove(arquivo_);
    }
    QString arquivo_;
};

// A meta de cada sintética passa a ser a soma das metas das analíticas cujo
// código começa com o seu prefixo, lidas da cópia gravada em disco.
void recalcularMetas(const QString& pasta, ConjuntoRegistros& c) {
    const CopiaDeTrabalho copia(pasta + kCopia);
    PacoteDados::deConjunto(c).salvar(copia.arquivo());
    ConjuntoRegistros CdsXml(definicao(QStringLiteral("CdsXml")));
    PacoteDados::carregar(copia.arquivo()).paraConjunto(CdsXml);
    // Uma cópia que não volta inteira daria metas erradas sem aviso.
    if (CdsXml.quantidade() != c.quantidade())
        throw ErroArquivo(QStringLiteral("Arquivo de dados incompleto: %1").arg(copia.arquivo()));

    const qsizetype conta = c.campoExistente(u"CodContaReceita");
    const qsizetype tipo = c.campoExistente(u"TipoNivelConta");
    const qsizetype meta = c.campoExistente(u"MetaArrecadacaoBimestral");
    for (qsizetype pos = 0; pos < c.quantidade(); ++pos) {
        if (c.textoEm(pos, tipo) != QLatin1String("S"))
            continue;
        const QString codigo = c.textoEm(pos, conta);
        qint64 total = 0;
        const auto [inicio, fim] = CdsXml.faixaPrefixo(prefixo(codigo));
        for (qsizetype i = inicio; i < fim; ++i)
            if (CdsXml.textoEm(i, conta) != codigo && CdsXml.textoEm(i, tipo) == QLatin1String("A"))
                total += dezMilesimos(CdsXml.textoEm(i, meta));
        c.irPara(pos);
        c.editar();
        c.definir(meta, FormataCampo(QStringLiteral("V"), textoSuite(total), 2));
        c.gravar();
    }
}

bool corpo(ContextoArquivo& g, ConjuntoRegistros& c) {
    if (!GerarPorLinha(g, c, instrucao(g.Mes2), kCampos, [&] { valores(g, c); }))
        return false; // cancelado: nem metas nem arquivo
    // As metas recalculadas só mudam o arquivo (não há achado nelas) e passam por
    // uma cópia em disco: sem gravar, a pasta do programa fica intocada.
    if (!g.semGravar)
        recalcularMetas(g.pastaInstalacao(), c);
    return true;
}

} // namespace

const DefinicaoGerador BALANCETERECEITA{"BALANCETERECEITA", kBalanceteReceita, &corpo};

} // namespace tceal
