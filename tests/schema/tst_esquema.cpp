// Esquema substituto do banco da suíte: tabelas e chaves, nomes das
// restrições (a tradução de erros procura PK_ e FK_), gatilho do vínculo do
// TCE, visão VIEWLIQ e as consultas mais complexas dos geradores e das
// checagens, com o texto exato que os geradores enviam.
#include "Esquema.h"
#include "db/Firebird.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace tceal;
using tceal::fb::Conexao;

namespace {

// Bimestre 03 de 2012, entidade 1: os valores que a geração insere no texto.
const QString kMes1 = QStringLiteral("05");
const QString kMes2 = QStringLiteral("06");

// Checagens antes do bimestre (pagamentos sem empenho, receita e despesa).
const char* const kChecagem1 =
    R"sql(SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= '06' AND EXTRACT(YEAR FROM ORDPAG.DTPAG)='2012')sql";
const char* const kChecagem2Contas =
    R"sql(SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>='01.05.2012' AND RECEIT.DTLAN<='30.06.2012' AND EXTRA='N' AND NOT RECDIS.CODRE LIKE '9%'  AND RECDIS.EMPRESA = '1')sql";
const char* const kChecagem2Diario =
    R"sql(SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.05.2012' AND DATAE<='30.06.2012' AND (BALCO LIKE '4%') AND IE NOT IN ('33','34') AND UG = '1')sql";
const char* const kChecagem3Contas =
    R"sql(SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>='01.05.2012' AND DESPES.DATAE<='30.06.2012' AND EXTRA='N'  AND TPEM IN ('OR','GL','ES','AD')  AND VADEM>0 AND DESDIS.EMPRESA = '1')sql";
const char* const kChecagem3Diario =
    R"sql(SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.05.2012' AND DATAE<='30.06.2012' AND BALCO LIKE '192410101%' AND IE NOT IN ('33','34') AND UG = '1')sql";

// LOA da receita (orçamento): distribuição por bimestre e nível da conta.
const char* const kLoaReceita =
    R"sql(SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA,  COALESCE(D.VINCULO_TCE,'001000000') AS CODRECVINCULADO, B.BALCO_TCE AS CODCONTARECEITA, E.TITCO AS DESCRICAO, E.TIPO AS TIPONIVELCONTA, CASE WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN B.balco_tce = E.N3 THEN '3' WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN '5' WHEN B.balco_tce = E.N6 THEN '6' WHEN B.balco_tce = E.N7 THEN '7'  WHEN B.balco_tce = E.N8 THEN '8' WHEN B.balco_tce = E.N9 THEN '9' WHEN B.balco_tce = E.N10 THEN '10' END AS NUMNIVELCONTA, CASE WHEN B.BALCO_TCE LIKE '9%' THEN SUM(A.TOTOR) * -1 ELSE SUM(A.TOTOR) END VALORRECEITAORCADA,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2  ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO1BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO2BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO3BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO4BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2 ELSE CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2 END AS METAARRECADACAO5BIMESTRE,  CASE WHEN B.BALCO_TCE LIKE '9%' THEN (CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 2) + (CAST(SUM(A.TOTOR * -1) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR * -1) / 12 AS NUMERIC(14,2)) * 12)) ELSE (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 2) + (CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) - (CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2)) * 12)) END AS METAARRECADACAO6BIMESTRE  FROM RECORC A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA INNER JOIN VINCODIGO D ON D.VINGRUPO = A.VINGRUPO AND D.VINCODIGO = A.VINCODIGO INNER JOIN CONPLA_TCE E ON E.BALCO = B.BALCO_TCE GROUP BY A.EMPRESA, C.CGC, COALESCE(D.VINCULO_TCE,'001000000'), B.BALCO_TCE, E.TITCO, E.TIPO, CASE WHEN B.balco_tce = E.N1 THEN '1' WHEN B.balco_tce = E.N2 THEN '2' WHEN B.balco_tce = E.N3 THEN '3' WHEN B.balco_tce = E.N4 THEN '4' WHEN B.balco_tce = E.N5 THEN '5' WHEN B.balco_tce = E.N6 THEN '6' WHEN B.balco_tce = E.N7 THEN '7' WHEN B.balco_tce = E.N8 THEN '8' WHEN B.balco_tce = E.N9 THEN '9' WHEN B.balco_tce = E.N10 THEN '10' END)sql";

// Pagamentos: agrupamento com subconsulta do histórico e VIEWLIQ.
const char* const kPagamentos =
    R"sql(select a.empresa, e.cgc as codundgestora, (select cadcli.mexer from cadcli) as exerc, a.nempg as numempenho, extract(month from d.datae) as mesempenho, extract(year from d.datae) as anoempenho, COALESCE(b.numliq, H.NUMSUB) as numliquidacao, coalesce(c.ordpgseq, k.ordpgseq) as numpagamento, a.dtlan as data, case when sum(a.valor) < 0 then '-' else '+' end as sinal, '000' as codoperacao, a.nempg as numprocesso, (select cast(substring(ordpag.produ from 1 for 255) as varchar(255)) from ordpag  where ordpag.ordpgseq = coalesce(c.ordpgseq, k.ordpgseq) and ordpag.empresa = a.empresa) as historico, case when sum(a.valor) >= 0 then sum(a.valor) else sum(a.valor) * -1 end as valor from rateio_pagamento a LEFT join dessub b on b.pkemp = a.pkemp and b.numsub = a.numsub LEFT join ordpag c on c.ordpg = a.ordpg inner join despes d on d.pkemp = a.pkemp inner join tabempresa e on e.empresa = a.empresa INNER JOIN DESDIS F ON F.FICHA = D.FICHA  LEFT JOIN DESPES G ON G.PKEMP = D.PKEMPA LEFT JOIN VIEWLIQ H ON H.pkemp = G.PKEMP LEFT JOIN DESSUB I ON I.PKEMP = H.PKEMP AND I.NUMLIQ = H.NUMSUB LEFT JOIN SUBORD J ON J.pkemp = I.PKEMP AND J.NUMSUB = I.NUMSUB LEFT JOIN ORDPAG K ON K.ORDPG = J.ORDPG where extract(month from a.dtlan) <= '06' and extract(year from a.dtlan) = (select cadcli.mexer from cadcli) and (F.EXTRA = 'N') group by a.empresa, a.nempg, COALESCE(b.numliq, H.NUMSUB), coalesce(c.ordpgseq, k.ordpgseq), a.dtlan, e.cgc, extract(month from d.datae), extract(year from d.datae) )sql";

// Empenhos: padrões acentuados (PREGÃO, ELETRÔNICO) vão em Windows-1252.
const char* const kEmpenhos =
    R"sql(SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, CASE WHEN A.REFORCO = 'S' THEN COALESCE(D.NEMPG, A.NEMPG) WHEN A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) ELSE A.NEMPG END AS NUMEROEMPENHO, CASE WHEN A.REFORCO = 'S' THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM A.DATAE)) WHEN A.VADEM < 0 THEN COALESCE(EXTRACT(YEAR FROM D.DATAE), EXTRACT(YEAR FROM A.DATAE)) ELSE  EXTRACT(YEAR FROM A.DATAE) END AS ANOEMPENHO, CASE WHEN A.REFORCO = 'S' THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM A.DATAE)) WHEN A.VADEM < 0 THEN COALESCE(EXTRACT(MONTH FROM D.DATAE), EXTRACT(MONTH FROM A.DATAE)) ELSE  EXTRACT(MONTH FROM A.DATAE) END AS MESEMPENHO, CAST(A.DATAE AS DATE) AS DATA, CASE WHEN A.vadem < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR, CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL, COALESCE(SUBSTRING(A.CODLO_ANT FROM 1 FOR 2), B.PODER) AS CODORGAO, COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 4), B.ORGAO||B.UNIDADE) AS CODUNDORCAMENTARIA, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS CODFUNCAO, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS CODSUBFUNCAO, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS CODPROGRAMA, COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS CODPROJATIVIDADE, A.BALCO_TCE AS CODRUBRICA, COALESCE(E.vinculo_tce,'001000000') as codrecvinculado, F.INSMF AS CODCREDOR, F.CODTIP, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO, CASE WHEN (A.LICIT IS NULL or SUBSTRING(A.LICIT FROM 1 FOR 1) = '') THEN '01' WHEN A.LICIT LIKE '%DISPENSA%' THEN '01' WHEN A.LICIT LIKE '%INEX%' THEN '02' WHEN A.LICIT LIKE '%CONVITE%' AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL) THEN '03' WHEN A.LICIT LIKE '%TOMADA%' AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL) THEN '04' WHEN A.LICIT LIKE '%CONCORR%' AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL) THEN '05' WHEN A.LICIT LIKE '%PREGÃO PRESENCIAL%' AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL) THEN '07' WHEN A.LICIT LIKE '%PREGÃO ELETRÔNICO%' AND (G.registropreco = 'N' or G.REGISTROPRECO IS NULL) THEN '08' WHEN A.LICIT LIKE '%PREGÃO PRESENCIAL%' AND G.registropreco = 'S' THEN '09' WHEN A.LICIT LIKE '%PREGÃO ELETRÔNICO%' AND G.registropreco = 'S' THEN '10' WHEN G.registropreco = 'S' THEN '06' ELSE '99' END AS MODALLICITA, '000' AS CARACPECULIAR, a.nempg AS NUMPROCESSO, SUBSTRING(A.CONTRATO FROM 1 FOR 4)||H.ANO AS NUMCONTRATO, H.DTASSI AS DATACONTRATO, I.NUMCONV AS NUMCONVENIO, J.NUMERO AS NUMOBRA, CASE WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'GL' THEN 1 WHEN A.VADEM > 0 AND A.TPEM = 'GL' THEN 1 WHEN A.VADEM < 0 AND D.TPEM = 'GL' THEN 1 WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'ES' THEN 2 WHEN A.VADEM > 0 AND A.TPEM = 'ES' THEN 2 WHEN A.VADEM < 0 AND D.TPEM = 'ES' THEN 2 WHEN B.BALCO LIKE '3211%' AND A.TPEM_RESTO = 'OR' THEN 3 WHEN A.VADEM > 0 AND A.TPEM = 'OR' THEN 3 WHEN A.VADEM < 0 AND D.TPEM = 'OR' THEN 3 WHEN A.VADEM > 0 AND A.TPEM = 'AD' THEN 3 WHEN A.VADEM < 0 AND A.TPEM = 'DA' THEN 3 END AS TIPO FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA LEFT JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO INNER JOIN DESFOR F ON F.CODIF = A.CODIF LEFT JOIN CADLIC G ON G.numlic = A.numlic LEFT JOIN CONTRATOS H ON H.CODIGO = A.CONTRATO LEFT JOIN CADCONV I ON I.CONVENIO = A.CONVENIO LEFT JOIN CADOBRA J ON J.SEQUENCIAL = A.CODOBRA WHERE (B.EXTRA = 'N') AND A.TPEM NOT IN ('RD') AND NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z WHERE Z.PKEMP = A.PKEMPA AND Z.TPEM = 'RD') AND EXTRACT(MONTH FROM A.DATAE) <= '06' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG)sql";

// Balancete da despesa: doze subconsultas correlacionadas por célula.
const char* const kBalanceteDespesa =
    R"sql(select a.empresa, b.cgc as codundgestora, (select cadcli.mexer from cadcli) as exercicio, a.poder as codorgao, a.orgao||a.unidade as codundorcamentaria, a.funcao as codfuncao, a.subfuncao as codsubfuncao, a.programa as codprograma, a.projativ as codprojatividade, '3'||a.categoria||a.grupo||a.modalidade||a.elemento||a.desdobro||'00000000' as codrubrica, coalesce(c.vinculo_tce, '001000000') as codrecvinculado, sum(a.dotac) as dotacaoinicial, cast(0 as numeric(14,2)) as atualizacaomonetaria, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and (y.credito is null or y.credito <> 'EX') and z.valor > 0 and z.ie = 1 and y.dotac <> 0 and extract(month from z.dtlan) <= '06' ),0) as creditosuplementar, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and y.credito = 'EX' and z.valor > 0 and extract(month from z.dtlan) <= '06' ),0) as creditoextraordinario, coalesce((select coalesce(sum(z.valor),0) *-1 from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and z.valor < 0 and z.ie = 1 and extract(month from z.dtlan) <= '06' ),0) as reducaodotacoes, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and z.valor > 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010' and extract(month from z.dtlan) <= '06' ),0) as suprecvinculado, coalesce((select coalesce(sum(z.valor),0) *-1 from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and z.valor < 0 and substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010' and extract(month from z.dtlan) <= '06' ),0) as redrecvinculado, coalesce((select sum(z.vadem) from despes z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and extract(month from z.datae) <= '06' and extract(year from z.datae) = (select cadcli.mexer from cadcli) AND Z.TPEM NOT IN ('RD') AND NOT EXISTS (SELECT Y.PKEMP FROM DESPES Y WHERE Y.PKEMP = Z.PKEMPA AND Y.TPEM = 'RD') ),0) as valorempenhado, coalesce((select sum(h.vadem) from viewliq h inner join despes z on z.pkemp = h.pkemp inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and extract(month from h.datae) <= '06' and extract(year from h.datae) = (select cadcli.mexer from cadcli) ),0) as valorliquidado, coalesce((select sum(h.valor) from rateio_pagamento h inner join despes z on z.pkemp = h.pkemp inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = z.vingrupo and v.vincodigo = z.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and extract(month from h.dtlan) <= '06' and extract(year from h.dtlan) = (select cadcli.mexer from cadcli) ),0) as valorpago, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and y.dotac = 0 and (y.credito <> 'EX' or y.credito is null) and Z.IE = 1 and z.valor > 0 and extract(month from z.dtlan) <= '06' ),0) as credespreducao, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and y.dotac = 0 and (y.credito <> 'EX' or y.credito is null) and Z.IE = 3 and z.valor <> 0 and extract(month from z.dtlan) <= '06' ),0) as credespsuperavit, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and y.dotac = 0 and (y.credito <> 'EX' or y.credito is null) and Z.IE = 2 and z.valor <> 0 and extract(month from z.dtlan) <= '06' ),0) as credespexcessoarrecadacao, coalesce((select coalesce(sum(z.valor),0) from desald z inner join desdis y on y.ficha = z.ficha inner join vincodigo v on v.vingrupo = y.vingrupo and v.vincodigo = y.vincodigo where y.empresa = a.empresa and y.poder = a.poder and y.orgao = a.orgao and y.unidade = a.unidade and y.funcao = a.funcao and y.subfuncao = a.subfuncao and y.programa = a.programa and y.projativ = a.projativ and y.categoria = a.categoria and y.grupo = a.grupo and y.modalidade = a.modalidade and y.elemento = a.elemento and y.desdobro = a.desdobro and coalesce(v.vinculo_tce, '001000000') =  coalesce(c.vinculo_tce, '001000000') and y.dotac = 0 and (y.credito <> 'EX' or y.credito is null) and Z.IE = 4 and z.valor <> 0 and extract(month from z.dtlan) <= '06' ),0) as credespopcredito, cast(sum(a.dotac) as numeric(14,2)) / 12 as CronDesenvMensal1, case when '06' = '12' then cast(sum(a.dotac) as numeric(14,2)) / 12 + (cast(sum(a.dotac) as numeric(14,2)) - (cast(sum(a.dotac) / 12 as numeric(14,2)))* 12) else cast(sum(a.dotac) as numeric(14,2)) / 12 end as CronDesenvMensal2, cast(0 as numeric(14,2)) as valorlimitadolrf, cast(0 as numeric(14,2)) as valorreclrf, cast(0 as numeric(14,2)) as valorprevlrf from desdis a inner join tabempresa b on b.empresa = a.empresa inner join vincodigo c on c.vingrupo = a.vingrupo and c.vincodigo = a.vincodigo where a.extra = 'N' and (a.dotac > 0 or (a.dotac = 0 and exists (select z.ficha from desald z         where z.ficha = a.ficha         and extract(month from z.dtlan) <= '06'))) group by a.empresa, b.cgc, a.poder, a.orgao,a.unidade, a.funcao, a.subfuncao, a.programa, a.projativ, a.categoria,a.grupo,a.modalidade, a.elemento,a.desdobro, coalesce(c.vinculo_tce, '001000000'))sql";

// Balancete de verificação: pedaços do nível 1; os outros níveis trocam N1.
const char* const kVerificacaoSelecao =
    R"sql(SELECT A.BALCO AS CODCONTABALANCETE, A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA,  CASE  WHEN A.BALCO = A.N1 THEN '01'  WHEN A.BALCO = A.N2 THEN '02'  WHEN A.BALCO = A.N3 THEN '03'  WHEN A.BALCO = A.N4 THEN '04'  WHEN A.BALCO = A.N5 THEN '05'  WHEN A.BALCO = A.N6 THEN '06'  WHEN A.BALCO = A.N7 THEN '07'  WHEN A.BALCO = A.N8 THEN '08'  WHEN A.BALCO = A.N9 THEN '09'  WHEN A.BALCO = A.N10 THEN '10'  ELSE '10' END AS NUMNIVELCONTA,  CASE WHEN A.TIPO = 'S' THEN 'N'  ELSE A.GRUPO END AS SISTEMACONTABIL,  '1' AS TIPOBALANCETE,   )sql";
const char* const kVerificacaoDebitoAbertura =
    R"sql(CASE WHEN '05' = '01' THEN (SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE Y.N1 = A.N1 AND Z.IE <=1 AND Z.UG = '1') ELSE (SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE Y.N1 = A.N1 AND Z.IE <=30 and EXTRACT(MONTH FROM Z.DATAE) < '05' AND Z.UG = '1') END AS SALDOANTCONTADEVEDORA, )sql";
const char* const kVerificacaoMovimento =
    R"sql((SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE EXTRACT(MONTH FROM Z.DATAE) IN ('05','06') AND Z.IE > 1 AND Z.IE <= 30 AND Y.N1 = A.N1 AND Z.UG = '1') AS MOVCONTADEVEDORA, )sql";
const char* const kVerificacaoAtual =
    R"sql((SELECT COALESCE(SUM(Z.DEBIT),0) FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE EXTRACT(MONTH FROM Z.DATAE) <= '06' AND Z.IE <= 30 AND Y.N1 = A.N1 AND Z.UG = '1') AS SALDOATUALCONTADEVEDORA, )sql";

// Balancete da receita: membro da ficha, membro do nível 9 e membro zero.
const char* const kReceitaFicha =
    R"sql(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, A.balco_tce AS CODCONTARECEITA, CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) AS VALORRECEITAORCADA, CASE WHEN '06' = '12' THEN (CAST(SUM(A.TOTOR) / 12 AS numeric(14,2)) * 2) + (CAST(SUM(A.TOTOR) as numeric(14,2)) - (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 12)) ELSE CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 2 END AS METAARRECADACAOBIMESTRAL, (SELECT COALESCE(SUM(Z.VAREC),0) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA W ON W.EMPRESA = Y.EMPRESA LEFT JOIN VINCODIGO CC ON CC.VINGRUPO = Y.VINGRUPO AND CC.VINCODIGO = Y.VINCODIGO INNER JOIN CONPLA_TCE DD ON DD.BALCO = Y.BALCO_TCE WHERE Y.EMPRESA = A.EMPRESA AND Y.BALCO_TCE = A.BALCO_TCE AND COALESCE(CC.VINCULO_TCE, '001000000') = COALESCE(C.VINCULO_TCE, '001000000') AND EXTRACT(MONTH FROM Z.DTLAN) <= '06') AS VALORRECEITAREALIZADA, COALESCE(C.VINCULO_TCE, '001000000') AS CODRECVINCULADO, D.TITCO AS DESCRICAO, D.TIPO AS TIPONIVELCONTA, CASE WHEN A.BALCO_TCE = D.N1 THEN '1' WHEN A.BALCO_TCE = D.N2 THEN '2' WHEN A.BALCO_TCE = D.N3 THEN '3' WHEN A.BALCO_TCE = D.N4 THEN '4' WHEN A.BALCO_TCE = D.N5 THEN '5' WHEN A.BALCO_TCE = D.N6 THEN '6' WHEN A.BALCO_TCE = D.N7 THEN '7' WHEN A.BALCO_TCE = D.N8 THEN '8' WHEN A.BALCO_TCE = D.N9 THEN '9' WHEN A.BALCO_TCE = D.N10 THEN '10' END AS NUMNIVELCONTA, '000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA LEFT JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE A.EXTRA = 'N' GROUP BY A.EMPRESA, B.CGC, A.BALCO_TCE, COALESCE(C.VINCULO_TCE,'001000000'), D.TITCO, D.TIPO, CASE WHEN A.BALCO_TCE = D.N1 THEN '1' WHEN A.BALCO_TCE = D.N2 THEN '2' WHEN A.BALCO_TCE = D.N3 THEN '3' WHEN A.BALCO_TCE = D.N4 THEN '4' WHEN A.BALCO_TCE = D.N5 THEN '5' WHEN A.BALCO_TCE = D.N6 THEN '6' WHEN A.BALCO_TCE = D.N7 THEN '7' WHEN A.BALCO_TCE = D.N8 THEN '8' WHEN A.BALCO_TCE = D.N9 THEN '9' WHEN A.BALCO_TCE = D.N10 THEN '10' END)sql";
const char* const kReceitaNivel9 =
    R"sql(SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, D.N9 AS CODCONTARECEITA, CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) AS VALORRECEITAORCADA, CASE WHEN '06' = '12' THEN (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 2) + (CAST(SUM(A.TOTOR) as numeric(14,2)) - (CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 12)) ELSE CAST(SUM(A.TOTOR) / 12 as numeric(14,2)) * 2 END AS METAARRECADACAOBIMESTRAL, (SELECT COALESCE(SUM(Z.VAREC),0) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA W ON W.EMPRESA = Y.EMPRESA INNER JOIN CONPLA_TCE DD ON DD.BALCO = Y.BALCO_TCE WHERE Y.EMPRESA = A.EMPRESA AND DD.N9 = D.N9 AND EXTRACT(MONTH FROM Z.DTLAN) <= '06') AS VALORRECEITAREALIZADA, '000000000' AS CODRECVINCULADO, E.TITCO AS DESCRICAO, E.TIPO AS TIPONIVELCONTA, CASE WHEN D.N9 = D.N1 THEN '1' WHEN D.N9 = D.N2 THEN '2' WHEN D.N9 = D.N3 THEN '3' WHEN D.N9 = D.N4 THEN '4' WHEN D.N9 = D.N5 THEN '5' WHEN D.N9 = D.N6 THEN '6' WHEN D.N9 = D.N7 THEN '7' WHEN D.N9 = D.N8 THEN '8' WHEN D.N9 = D.N9 THEN '9' WHEN D.N9 = D.N10 THEN '10' END AS NUMNIVELCONTA, '000' AS CARACPECULIAR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE INNER JOIN CONPLA_TCE E ON E.BALCO = D.N9 WHERE D.N9 <> D.N10 AND A.EXTRA = 'N' GROUP BY A.EMPRESA, B.CGC, D.N9, E.TITCO, E.TIPO, CASE WHEN D.N9 = D.N1 THEN '1' WHEN D.N9 = D.N2 THEN '2' WHEN D.N9 = D.N3 THEN '3' WHEN D.N9 = D.N4 THEN '4' WHEN D.N9 = D.N5 THEN '5' WHEN D.N9 = D.N6 THEN '6' WHEN D.N9 = D.N7 THEN '7' WHEN D.N9 = D.N8 THEN '8' WHEN D.N9 = D.N9 THEN '9' WHEN D.N9 = D.N10 THEN '10' END)sql";
const char* const kReceitaZero =
    R"sql(select (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, (SELECT TABEMPRESA.CGC FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, Z.BALCO, CAST(0 AS NUMERIC(14,2)) AS VALORRECEITAORCADA, CAST(0 AS NUMERIC(14,2)) AS METAARRECADACAOBIMESTRAL, CAST(0 AS NUMERIC(14,2)) AS VALORRECEITAREALIZADA, '000000000' AS CODRECVINCULADO, Z.TITCO AS DESCRICAO, Z.TIPO AS TIPONIVELCONTA, CASE WHEN Z.BALCO = Z.N1 THEN '1' WHEN Z.BALCO = Z.N2 THEN '2' WHEN Z.BALCO = Z.N3 THEN '3' WHEN Z.BALCO = Z.N4 THEN '4' WHEN Z.BALCO = Z.N5 THEN '5' WHEN Z.BALCO = Z.N6 THEN '6' WHEN Z.BALCO = Z.N7 THEN '7' WHEN Z.BALCO = Z.N8 THEN '8' WHEN Z.BALCO = Z.N9 THEN '9' WHEN Z.BALCO = Z.N10 THEN '10' END AS NUMNIVELCONTA, '000' AS CARACPECULIAR from conpla_tce Z where Z.tipo = 'S' AND Z.BALCO NOT LIKE '412%' AND SUBSTRING(Z.BALCO FROM 1 FOR 1) IN ('4','9') AND NOT EXISTS (SELECT A.balco_tce AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE A.EXTRA = 'N' AND D.BALCO = Z.BALCO GROUP BY A.BALCO_TCE UNION SELECT D.N9 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N9 <> D.N10 AND D.N9 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N9 UNION SELECT D.N8 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N8 <> D.N9 AND D.N8 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N8 UNION SELECT D.N7 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N7 <> D.N8 AND D.N7 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N7 UNION SELECT D.N6 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N6 <> D.N7 AND A.EXTRA = 'N' AND D.N6 = Z.BALCO GROUP BY D.N6 UNION SELECT D.N5 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N5 <> D.N6 AND D.N5 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N5 UNION SELECT D.N4 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE d.N4 <> D.N5 AND D.N4 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N4 UNION SELECT D.N3 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N3 <> D.N4 AND D.N3 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N3 UNION SELECT D.N2 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N2 <> D.N3 AND D.N2 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.N2 UNION SELECT D.N1 AS CODCONTARECEITA FROM RECDIS A INNER JOIN CONPLA_TCE D ON D.BALCO = A.BALCO_TCE WHERE D.N1 <> D.N2 AND D.N1 = Z.BALCO AND A.EXTRA = 'N' GROUP BY D.n1))sql";

// Todas as tabelas do esquema, com as colunas da chave primária (TABELA:COLUNAS).
const char* const kTabelas =
    "CADCLI:MEXER TABEMPRESA:EMPRESA TABPODER:PODER TABUNIDADE:PODER,ORGAO,UNIDADE "
    "TABFUNCAO:FUNCAO TABSUBFUNCAO:SUBFUNCAO TABPROGRAMA:PROGRAMA TABPROJATIV:PROJATIV "
    "DESFOR:CODIF VINCODIGO:VINGRUPO,VINCODIGO CADLIC:NUMLIC CONTRATOS:CODIGO "
    "CADCONV:CONVENIO CADOBRA:SEQUENCIAL DESCON:CONTA PARAMORC:LEI PPA_CADASTRO:CODLEI "
    "PPA_PROGRAMA:CODPROG PPA_ACOES:CODACAO PPA_ACAOALT:CODACAO,CODLEI DESORC:FICHA "
    "EXTRA:EXTRA DESDIS:FICHA RECDIS:FICHA RECORC:FICHA CADDECRETO:DECRETO DESALD:NLANC "
    "DESPES:PKEMP DESSUB:PKEMP,NUMSUB NOTA:PKEMP,NUMSUB,NOTA DESPESAD:PKEMP,NUMSUB "
    "DESCSUB:PKEMP,NUMSUB,FICHA ORDPAG:ORDPG SUBORD:PKEMP,NUMSUB,ORDPG RATEIO_PAGAMENTO:ID "
    "RECEIT:NLANC TRANSFERENCIA:NLANC CONPLA_TCE:BALCO CONDIA_TCE:NLANC TCEAL_GRUPO:GRUPO "
    "TCEAL_SUBGRUPO:GRUPO,SUBGRUPO TCEAL_VINCULO:GRUPO,SUBGRUPO,DESDOBRO TCEAL_PUBL:ID";

// Tipos e tamanhos que as consultas e as janelas de parâmetros pressupõem
// (TABELA.COLUNA=TIPO, separados por ";").
const char* const kColunas =
    "CADCLI.MEXER=CHAR(4);CADCLI.EMPRESA=INTEGER;CADCLI.BLOQBANCO=CHAR(1);"
    "CADCLI.BLOQNOME=VARCHAR(40);CADCLI.BLOQMSG=VARCHAR(255);TABEMPRESA.CGC=VARCHAR(18);"
    "TABEMPRESA.TIPO=INTEGER;TABUNIDADE.CODLO=VARCHAR(8);TABUNIDADE.NOME=VARCHAR(60);"
    "TABUNIDADE.CODAUDESP=INTEGER;TABUNIDADE.ORGAO=VARCHAR(3);DESCON.BANCO=VARCHAR(3);"
    "DESCON.AGENCIA=VARCHAR(6);DESCON.CONTA=VARCHAR(12);DESCON.BALCO=VARCHAR(6);"
    "DESCON.BALCO_TCE=VARCHAR(18);DESCON.TIPO_AL=VARCHAR(1);DESCON.CLASS_AL=VARCHAR(1);"
    "DESCON.EMPRESA=INTEGER;EXTRA.BALCO_TCE=VARCHAR(20);EXTRA.DESCRICAO=VARCHAR(80);"
    "EXTRA.SALDO=DOUBLE PRECISION;EXTRA.TIPO_TCE=INTEGER;EXTRA.SUBTIPO_TCE=INTEGER;"
    "EXTRA.SEQ_TCE=VARCHAR(10);VINCODIGO.VINGRUPO=VARCHAR(3);"
    "VINCODIGO.VINCODIGONOME=VARCHAR(40);VINCODIGO.CLASSE=VARCHAR(1);"
    "VINCODIGO.VINCULO_TCE=VARCHAR(15);TCEAL_GRUPO.GRUPO=VARCHAR(4);"
    "TCEAL_GRUPO.DESCRICAO=VARCHAR(255);TCEAL_GRUPO.TCE=CHAR(1);TCEAL_GRUPO.DESDOBRA=CHAR(1);"
    "TCEAL_SUBGRUPO.SUBGRUPO=VARCHAR(2);TCEAL_SUBGRUPO.DESCRICAO=VARCHAR(255);"
    "TCEAL_SUBGRUPO.DESDOBRA=CHAR(1);TCEAL_VINCULO.DESDOBRO=VARCHAR(3);"
    "TCEAL_VINCULO.DESCRICAO=VARCHAR(150);TCEAL_VINCULO.FINALIDADE=VARCHAR(255);"
    "TCEAL_VINCULO.TIPO=VARCHAR(20);TCEAL_VINCULO.VINCULO_TCE=VARCHAR(9);"
    "TCEAL_VINCULO.TCE=CHAR(1);TCEAL_PUBL.TIPO=VARCHAR(4);TCEAL_PUBL.BIMESTRE=VARCHAR(1);"
    "TCEAL_PUBL.EXERCICIO=VARCHAR(4);TCEAL_PUBL.LOCAL=VARCHAR(255);TCEAL_PUBL.DATA=DATE;"
    "TCEAL_PUBL.TEXTO=BLOB TEXT;CONPLA_TCE.BALCO=VARCHAR(20);CONPLA_TCE.N1=VARCHAR(20);"
    "CONPLA_TCE.N10=VARCHAR(20);CONPLA_TCE.TIPO=CHAR(1);CONPLA_TCE.D_C=CHAR(1);"
    "CONDIA_TCE.DEBIT=NUMERIC(15,2);CONDIA_TCE.IE=SMALLINT;CONDIA_TCE.UG=INTEGER;"
    "CONDIA_TCE.DATAE=DATE;DESPES.VADEM=NUMERIC(15,2);DESPES.PRODU=BLOB TEXT;"
    "DESPES.NEMPG=INTEGER;DESPES.REFORCO=CHAR(1);DESSUB.VADEM=NUMERIC(15,2);"
    "DESDIS.DOTAC=NUMERIC(15,2);DESDIS.EXTRA=CHAR(1);RECEIT.VAREC=NUMERIC(15,2);"
    "RECDIS.TOTOR=NUMERIC(15,2);PARAMORC.PERCE=NUMERIC(5,2);PPA_ACOES.META1=NUMERIC(15,2);"
    "DESFOR.CODTIP=VARCHAR(2);RATEIO_PAGAMENTO.VALOR=NUMERIC(15,2)";

// Um nível k do balancete de verificação, montado como o gerador monta.
QString nivelVerificacao(int k) {
    const QString nk = QStringLiteral("N%1").arg(k);
    const QString trocaN1 = QStringLiteral("Y.%1 = A.%1").arg(nk);
    QString abertura = QString::fromUtf8(kVerificacaoDebitoAbertura);
    if (k == 2 || k == 9)
        abertura.replace(QStringLiteral("' = '01' THEN"), QStringLiteral("' = 1 THEN"));
    QString credito = abertura;
    credito.replace(QStringLiteral("Z.DEBIT"), QStringLiteral("Z.CREDI"))
        .replace(QStringLiteral("SALDOANTCONTADEVEDORA"), QStringLiteral("SALDOANTCONTACREDORA"));
    QString movimento = QString::fromUtf8(kVerificacaoMovimento);
    QString movCredito = movimento;
    movCredito.replace(QStringLiteral("Z.DEBIT"), QStringLiteral("Z.CREDI"))
        .replace(QStringLiteral("MOVCONTADEVEDORA"), QStringLiteral("MOVCONTACREDORA"));
    QString atual = QString::fromUtf8(kVerificacaoAtual);
    QString atualCredito = atual;
    atualCredito.replace(QStringLiteral("Z.DEBIT"), QStringLiteral("Z.CREDI"))
        .replace(QStringLiteral("SALDOATUALCONTADEVEDORA, "),
                 QStringLiteral("SALDOATUALCONTACREDORA "));
    QString texto = QString::fromUtf8(kVerificacaoSelecao) + abertura + credito + movimento +
                    movCredito + atual + atualCredito;
    texto.replace(QStringLiteral("Y.N1 = A.N1"), trocaN1);
    texto += QStringLiteral("FROM CONPLA_TCE A ");
    if (k == 1)
        texto += QStringLiteral("WHERE A.BALCO = A.N1 ");
    else
        texto += QStringLiteral("WHERE A.BALCO = A.%1 AND A.%1 <> A.N%2 ").arg(nk).arg(k - 1);
    return texto;
}

// Um membro de nível k do balancete da receita, a partir do membro do nível 9.
QString nivelReceita(int k) {
    const QString nk = QStringLiteral("N%1").arg(k);
    const QString acima = QStringLiteral("N%1").arg(k + 1);
    QString texto = QString::fromUtf8(kReceitaNivel9);
    texto.replace(QStringLiteral("D.N9 AS CODCONTARECEITA"), "D." + nk + " AS CODCONTARECEITA")
        .replace(QStringLiteral("DD.N9 = D.N9"), "DD." + nk + " = D." + nk)
        .replace(QStringLiteral("E.BALCO = D.N9"), "E.BALCO = D." + nk)
        .replace(QStringLiteral("D.N9 <> D.N10"), "D." + nk + " <> D." + acima)
        .replace(QStringLiteral("B.CGC, D.N9,"), "B.CGC, D." + nk + ",")
        .replace(QStringLiteral("WHEN D.N9 = "), "WHEN D." + nk + " = ");
    if (k == 1)
        texto.replace(QStringLiteral("'000000000' AS CODRECVINCULADO"),
                      QStringLiteral("'001000000' AS CODRECVINCULADO"));
    return texto;
}

QString balanceteVerificacao1a9() {
    QStringList partes;
    for (int k = 1; k <= 9; ++k)
        partes << nivelVerificacao(k);
    return partes.join(QStringLiteral(" UNION "));
}

QString balanceteReceita() {
    QStringList membros{QString::fromUtf8(kReceitaFicha)};
    for (int k = 9; k >= 1; --k)
        membros << nivelReceita(k);
    membros << QString::fromUtf8(kReceitaZero);
    return membros.join(QStringLiteral(" UNION "));
}

// Tipo de uma coluna como se escreve no DDL.
QString tipoColuna(int tipo, int subtipo, int escala, int precisao, int tamanho) {
    if (escala < 0 && (tipo == 7 || tipo == 8 || tipo == 16))
        return QStringLiteral("NUMERIC(%1,%2)").arg(precisao).arg(-escala);
    switch (tipo) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 12:
        return QStringLiteral("DATE");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(tamanho);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case 261:
        return subtipo == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB");
    default:
        return QStringLiteral("?%1").arg(tipo);
    }
}

} // namespace

class TstEsquema : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    Conexao con_;

    // Texto do erro do banco ao executar os comandos, ou vazio quando passam.
    QString erroDe(const QStringList& comandos) {
        try {
            for (const QString& c : comandos)
                con_.executar(c);
        } catch (const fb::Erro& e) {
            return e.texto();
        }
        return {};
    }

    // Roda dentro de uma transação desfeita no fim: o banco continua vazio.
    void emTransacao(const std::function<void()>& corpo) {
        con_.iniciarTransacao();
        try {
            corpo();
        } catch (...) {
            con_.desfazer();
            throw;
        }
        con_.desfazer();
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        Conexao::Parametros p;
        p.banco = pasta_.filePath(QStringLiteral("QOVA2012.FDB"));
        con_.criarBanco(p);
        QVERIFY(con_.aberta());
        QVERIFY(esquema::ddl().contains(QStringLiteral("CREATE VIEW VIEWLIQ")));
        con_.executarRoteiro(esquema::ddl());
    }

    void roteirosNaOrdem() {
        const QStringList nomes = esquema::roteiros();
        QCOMPARE(nomes.size(), 6);
        QString anterior;
        for (const QString& nome : nomes) {
            QVERIFY2(!esquema::roteiro(nome).isEmpty(), qPrintable(nome));
            QVERIFY(nome > anterior);
            anterior = nome;
        }
        QVERIFY(esquema::roteiro(QStringLiteral("99_nao_existe.sql")).isEmpty());
        // UTF-8 dos fontes decodificado (comentários acentuados)
        QVERIFY(esquema::ddl().contains(QStringLiteral("liquidação")));
    }

    void tabelas_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        const QStringList linhas = QString::fromLatin1(kTabelas).split(QLatin1Char(' '));
        for (const QString& linha : linhas) {
            const QStringList partes = linha.split(QLatin1Char(':'));
            QTest::newRow(qPrintable(partes[0])) << partes[0] << partes[1];
        }
    }

    // Cada tabela existe com a chave primária PK_<TABELA> nas colunas certas.
    void tabelas() {
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        const fb::Resultado r = con_.consultar(
            QStringLiteral(
                "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) "
                "FROM RDB$RELATION_CONSTRAINTS C "
                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                "ORDER BY S.RDB$FIELD_POSITION"),
            {tabela});
        QVERIFY2(r.linhas() > 0, qPrintable(tabela + " sem chave primária"));
        QStringList colunas;
        for (int i = 0; i < r.linhas(); ++i) {
            QCOMPARE(r.texto(i, 0), QStringLiteral("PK_") + tabela);
            colunas << r.texto(i, 1);
        }
        QCOMPARE(colunas.join(QLatin1Char(',')), chave);
    }

    void colunas_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("tipo");
        const QStringList linhas = QString::fromLatin1(kColunas).split(QLatin1Char(';'));
        for (const QString& linha : linhas) {
            const QStringList partes = linha.split(QLatin1Char('='));
            const QStringList nome = partes[0].split(QLatin1Char('.'));
            QTest::newRow(qPrintable(partes[0])) << nome[0] << nome[1] << partes[1];
        }
    }

    // Tipos e tamanhos que as consultas e as janelas de parâmetros pressupõem.
    void colunas() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, tipo);
        const fb::Resultado r = con_.consultar(
            QStringLiteral("SELECT F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                           "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
                           "COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                           "FROM RDB$RELATION_FIELDS R "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
            {tabela, coluna});
        QVERIFY2(r.linhas() == 1, qPrintable(tabela + "." + coluna + " não existe"));
        const auto n = [&](int c) { return int(r.valor(0, c).inteiro()); };
        QCOMPARE(tipoColuna(n(0), n(1), n(2), n(3), n(4)), tipo);
    }

    void chavePrimaria_data() {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("insercao");
        QTest::addColumn<QString>("restricao");
        QTest::newRow("grupo") << QStringList{}
                               << "INSERT INTO TCEAL_GRUPO (GRUPO, TCE) VALUES ('0010', 'S')"
                               << "PK_TCEAL_GRUPO";
        QTest::newRow("subgrupo")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')"}
            << "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"
            << "PK_TCEAL_SUBGRUPO";
        QTest::newRow("desdobro")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                           "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"}
            << "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) VALUES ('0010', '00', '000')"
            << "PK_TCEAL_VINCULO";
        QTest::newRow("vincodigo")
            << QStringList{} << "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('1', '5')"
            << "PK_VINCODIGO";
        QTest::newRow("unidade")
            << QStringList{"INSERT INTO TABPODER (PODER) VALUES ('02')"}
            << "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('02', '01', '01')"
            << "PK_TABUNIDADE";
        QTest::newRow("conta") << QStringList{}
                               << "INSERT INTO DESCON (CONTA, BANCO, BALCO, VINGRUPO, VINCODIGO) "
                                  "VALUES ('001', '001', '311101', '1', '5')"
                               << "PK_DESCON";
        QTest::newRow("extra") << QStringList{}
                               << "INSERT INTO EXTRA (EMPRESA, EXTRA) VALUES (1, 500)"
                               << "PK_EXTRA";
        QTest::newRow("publicacao") << QStringList{}
                                    << "INSERT INTO TCEAL_PUBL (ID, TIPO, BIMESTRE, EXERCICIO) "
                                       "VALUES (7, 'RGF', '3', '2012')"
                                    << "PK_TCEAL_PUBL";
    }

    // A inclusão repetida falha com o nome da chave primária no texto do erro.
    void chavePrimaria() {
        QFETCH(QStringList, preparo);
        QFETCH(QString, insercao);
        QFETCH(QString, restricao);
        emTransacao([&] {
            QCOMPARE(erroDe(preparo + QStringList{insercao}), QString());
            const QString erro = erroDe({insercao});
            QVERIFY2(erro.contains(restricao), qPrintable(erro));
        });
    }

    void chaveEstrangeira_data() {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("restricao");
        QTest::newRow("subgrupo órfão")
            << QStringList{} << "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('9999', '01')"
            << "FK_TCEAL_SUBGRUPO";
        QTest::newRow("grupo com subgrupos")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                           "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')"}
            << "DELETE FROM TCEAL_GRUPO WHERE GRUPO = '0010'"
            << "FK_TCEAL_SUBGRUPO";
        QTest::newRow("desdobro órfão")
            << QStringList{"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')"}
            << "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) VALUES ('0010', '99', '001')"
            << "FK_TCEAL_VINCULO";
        QTest::newRow("empenho sem ficha")
            << QStringList{"INSERT INTO DESFOR (CODIF) VALUES (10)"}
            << "INSERT INTO DESPES (PKEMP, FICHA, CODIF) VALUES (1, 99, 10)"
            << "FK_DESPES_DESDIS";
        QTest::newRow("liquidação sem empenho")
            << QStringList{} << "INSERT INTO DESSUB (PKEMP, NUMSUB) VALUES (99, 1)"
            << "FK_DESSUB_DESPES";
    }

    // Registro órfão ou com dependentes falha com o nome da chave estrangeira.
    void chaveEstrangeira() {
        QFETCH(QStringList, preparo);
        QFETCH(QString, comando);
        QFETCH(QString, restricao);
        emTransacao([&] {
            QCOMPARE(erroDe(preparo), QString());
            const QString erro = erroDe({comando});
            QVERIFY2(erro.contains(restricao), qPrintable(erro));
        });
    }

    void vinculoTce_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("subgrupo");
        QTest::addColumn<QString>("desdobro");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ordinário") << "0010"
                                   << "00"
                                   << "000"
                                   << "001000000";
        QTest::newRow("desdobro próprio") << "0010"
                                          << "00"
                                          << "001"
                                          << "001000001";
        QTest::newRow("marcador do TCE") << "0020"
                                         << "01"
                                         << "XXX"
                                         << "002001XXX";
        QTest::newRow("desdobro curto") << "0010"
                                        << "00"
                                        << "7"
                                        << "001000007";
        QTest::newRow("brancos") << "0010"
                                 << "00"
                                 << " 12"
                                 << "001000012";
    }

    // O gatilho compõe VINCULO_TCE (grupo 4, subgrupo 2, desdobro 3) ao
    // incluir, ignorando o que vier, e recompõe ao alterar.
    void vinculoTce() {
        QFETCH(QString, grupo);
        QFETCH(QString, subgrupo);
        QFETCH(QString, desdobro);
        QFETCH(QString, esperado);
        emTransacao([&] {
            con_.executar("INSERT INTO TCEAL_GRUPO (GRUPO) VALUES (?)", {grupo});
            con_.executar("INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES (?, ?)",
                          {grupo, subgrupo});
            con_.executar("INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, VINCULO_TCE) "
                          "VALUES (?, ?, ?, 'LIXO')",
                          {grupo, subgrupo, desdobro});
            const QString consulta =
                QStringLiteral("SELECT VINCULO_TCE FROM TCEAL_VINCULO WHERE GRUPO = ?");
            fb::Resultado r = con_.consultar(consulta, {grupo});
            QCOMPARE(r.linhas(), 1);
            QCOMPARE(r.texto(0, 0), esperado);
            con_.executar("UPDATE TCEAL_VINCULO SET DESDOBRO = '999', FINALIDADE = 'X' "
                          "WHERE GRUPO = ?",
                          {grupo});
            r = con_.consultar(consulta, {grupo});
            QCOMPARE(r.texto(0, 0), esperado.left(6) + QStringLiteral("999"));
        });
    }

    // Dois desdobros que comporiam o mesmo vínculo: o erro cita o índice único,
    // que a tradução de erros trata como chave primária.
    void vinculoDuplicado() {
        emTransacao([&] {
            QCOMPARE(erroDe({"INSERT INTO TCEAL_GRUPO (GRUPO) VALUES ('0010')",
                             "INSERT INTO TCEAL_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('0010', '00')",
                             "INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) "
                             "VALUES ('0010', '00', '001')"}),
                     QString());
            const QString erro = erroDe({"INSERT INTO TCEAL_VINCULO (GRUPO, SUBGRUPO, DESDOBRO) "
                                         "VALUES ('0010', '00', '1')"});
            QVERIFY2(erro.toUpper().contains(QStringLiteral("UNIQUE INDEX")), qPrintable(erro));
        });
    }

    // A janela de publicação não informa ID: o gatilho o preenche.
    void publicacaoSemId() {
        emTransacao([&] {
            con_.executar("INSERT INTO TCEAL_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) "
                          "VALUES ('RGF', '3', '2012', 'DIÁRIO OFICIAL', '2012-07-30')");
            con_.executar("INSERT INTO TCEAL_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL) "
                          "VALUES ('RGF', '3', '2012', 'MURAL')");
            const fb::Resultado r = con_.consultar(
                "SELECT COUNT(DISTINCT ID), MIN(LOCAL) FROM TCEAL_PUBL WHERE ID IS NOT NULL");
            QCOMPARE(r.texto(0, 0), QStringLiteral("2"));
            QCOMPARE(r.texto(0, 1), QStringLiteral("DIÁRIO OFICIAL"));
        });
    }

    // VIEWLIQ devolve as liquidações e anulações incluídas, com sinal.
    void viewliq() {
        emTransacao([&] {
            QCOMPARE(erroDe({"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                             "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')",
                             "INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR')",
                             "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) "
                             "VALUES (1, 1, 42, '2012-03-10', 300, 10)",
                             "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC) "
                             "VALUES (1, 1, 1, '2012-05-15', 250, 'LIQUIDAÇÃO', 'NOTA FISCAL')",
                             "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC) "
                             "VALUES (1, 2, 2, '2012-05-20', -80, 'ANULAÇÃO', 'RECIBO')"}),
                     QString());
            const fb::Resultado r =
                con_.consultar("SELECT PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC FROM VIEWLIQ "
                               "ORDER BY NUMSUB");
            QCOMPARE(r.linhas(), 2);
            QCOMPARE(r.texto(0, 1), QStringLiteral("1"));
            QCOMPARE(r.texto(0, 2), QStringLiteral("15/05/2012"));
            QCOMPARE(r.texto(0, 3), QStringLiteral("250"));
            QCOMPARE(r.texto(0, 4), QStringLiteral("LIQUIDAÇÃO"));
            QCOMPARE(r.texto(1, 3), QStringLiteral("-80"));
            QCOMPARE(r.texto(1, 5), QStringLiteral("RECIBO"));
        });
    }

    void consultas_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("colunas");
        QTest::newRow("checagem 1: pagamentos sem empenho") << QString::fromUtf8(kChecagem1) << 1;
        QTest::newRow("checagem 2: receita nas contas") << QString::fromUtf8(kChecagem2Contas) << 1;
        QTest::newRow("checagem 2: receita no diário") << QString::fromUtf8(kChecagem2Diario) << 1;
        QTest::newRow("checagem 3: despesa nas contas") << QString::fromUtf8(kChecagem3Contas) << 1;
        QTest::newRow("checagem 3: despesa no diário") << QString::fromUtf8(kChecagem3Diario) << 1;
        QTest::newRow("LOA da receita") << QString::fromUtf8(kLoaReceita) << 17;
        QTest::newRow("pagamentos") << QString::fromUtf8(kPagamentos) << 14;
        QTest::newRow("empenhos") << QString::fromUtf8(kEmpenhos) << 28;
        QTest::newRow("balancete da despesa") << QString::fromUtf8(kBalanceteDespesa) << 30;
        QTest::newRow("balancete de verificação, níveis 1 a 9") << balanceteVerificacao1a9() << 12;
        QTest::newRow("balancete de verificação, nível 10") << nivelVerificacao(10) << 12;
        QTest::newRow("balancete da receita") << balanceteReceita() << 14;
    }

    // As consultas rodam sem alteração no esquema vazio; a entidade vem primeiro.
    void consultas() {
        QFETCH(QString, sql);
        QFETCH(int, colunas);
        fb::Resultado r;
        try {
            r = con_.consultar(sql);
        } catch (const fb::Erro& e) {
            QFAIL(qPrintable(e.texto()));
        }
        QCOMPARE(r.colunas(), colunas);
        QCOMPARE(r.linhas(), sql.startsWith(QStringLiteral("SELECT CAST(SUM")) ||
                                     sql.startsWith(QStringLiteral("SELECT SUM"))
                                 ? 1
                                 : 0);
        if (colunas > 1 && !sql.startsWith(QStringLiteral("SELECT A.BALCO")))
            QCOMPARE(r.nome(0).toUpper(), QStringLiteral("EMPRESA"));
    }

    // O nível 2 e o 9 testam o primeiro bimestre com "= 1"; os outros com "= '01'".
    void verificacaoPorNivel() {
        QVERIFY(nivelVerificacao(2).contains(QStringLiteral("'") + kMes1 + "' = 1 THEN"));
        QVERIFY(nivelVerificacao(3).contains(QStringLiteral("'") + kMes1 + "' = '01' THEN"));
        QVERIFY(nivelVerificacao(10).contains(QStringLiteral("Y.N10 = A.N10")));
        QVERIFY(nivelVerificacao(10).contains(QStringLiteral("<= '") + kMes2 + "' "));
        QVERIFY(!nivelVerificacao(10).contains(QStringLiteral("Y.N1 = A.N1")));
    }
};

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
