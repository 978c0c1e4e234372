/*
 * Fills a demo::Fixture with a small, consistent data set on top of cadastrosLimpos. It sets
 * dotations and creates bank accounts together with the plan accounts they map to. It adds the
 * tribunal resource link, a decree moving dotation between two fichas and two commitments. One
 * liquidation is paid net of a retention, followed by revenues, a transfer between the accounts
 * and the RGF and RREO publications. Amounts given to the fixture are in centavos, while the raw
 * SQL writes reais. Plan accounts come from f.conta first, because their returned codes feed the
 * BALCO_TCE updates and every diary partida.
 */
#pragma once
// Remessa pequena do 3º bimestre de 2012 para a entidade 1: poucas linhas em cada
// arquivo, para que cancelar em cada ponto da execução continue rápido. Os totais
// do diário acompanham receitas e empenhos (as verificações prévias passam).

#include "gerador/Motor.h"

namespace tceal::teste {

inline void remessaPequena(demo::Fixture& f) {
    using namespace demo;
    cadastrosLimpos(f);
    fb::Conexao& c = f.conexao();
    // DOTAC here is in reais: 100000.00 matches the dotac of 10000000 centavos given to fichas 1
    // and 2 on the next lines.
    c.executar(QStringLiteral("UPDATE DESDIS SET DOTAC = 100000.00 WHERE FICHA IN (1, 2, 3)"));
    f.orcamento(FichaDespesa{.ficha = 1, .dotac = 10000000});
    f.orcamento(FichaDespesa{.ficha = 2, .funcao = QStringLiteral("10"), .dotac = 10000000});

    // Contas bancárias e o plano do tribunal que o diário usa.
    f.inserir(ContaBancaria{.conta = QStringLiteral("0001"),
                            .agencia = QStringLiteral("1234-5"),
                            .contaXml = QStringLiteral("12345-6")});
    f.inserir(ContaBancaria{.conta = QStringLiteral("0002"),
                            .banco = QStringLiteral("104"),
                            .agencia = QStringLiteral("0012"),
                            .balco = QStringLiteral("311202"),
                            .contaXml = QStringLiteral("777-1")});
    // Each call returns the plan code that later fills BALCO_TCE or a diary partida. The extra
    // letter arguments on some accounts are passed as they stand.
    const QString banco1 = f.conta(u"1.1.1.1.1.02.01", QStringLiteral("BANCO DO BRASIL"));
    const QString banco2 = f.conta(u"1.1.1.1.1.02.02", QStringLiteral("CAIXA ECONOMICA"));
    const QString emitidos = f.conta(u"1.9.2.4.1.01.01", QStringLiteral("EMPENHOS EMITIDOS"));
    const QString empenhado =
        f.conta(u"2.9.2.4.1.01.01", QStringLiteral("CREDITO EMPENHADO"), QStringLiteral("A"),
                QStringLiteral("F"), QStringLiteral("C"));
    const QString impostos = f.conta(u"4.1.1.2.1.01.01", QStringLiteral("IMPOSTOS"),
                                     QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("C"));
    const QString consignacoes =
        f.conta(u"2.1.8.8.1.01.01", QStringLiteral("CONSIGNACOES"), QStringLiteral("A"),
                QStringLiteral("F"), QStringLiteral("C"));
    // Links local accounts 0001 and 0002 to the two plan codes just created, which is why f.conta
    // must run before these updates.
    c.executar(
        QStringLiteral("UPDATE DESCON SET BALCO_TCE = '%1' WHERE CONTA = '0001'").arg(banco1));
    c.executar(
        QStringLiteral("UPDATE DESCON SET BALCO_TCE = '%1' WHERE CONTA = '0002'").arg(banco2));

    // Rubrica da despesa no plano e o vínculo do tribunal dos recursos ordinários.
    f.conta(u"3.3.3.90.30", QStringLiteral("MATERIAL DE CONSUMO"));
    // The group and subgroup are inserted before the vinculo that refers to 0010/00.
    f.inserir(GrupoTce{.grupo = QStringLiteral("0010"), .descricao = QStringLiteral("ORDINARIOS")});
    f.inserir(SubgrupoTce{.grupo = QStringLiteral("0010"),
                          .subgrupo = QStringLiteral("00"),
                          .descricao = QStringLiteral("ORDINARIOS")});
    f.inserir(VinculoTce{.grupo = QStringLiteral("0010"),
                         .subgrupo = QStringLiteral("00"),
                         .desdobro = QStringLiteral("000"),
                         .descricao = QStringLiteral("RECURSOS ORDINARIOS"),
                         .finalidade = QStringLiteral("LIVRE"),
                         .tipo = QStringLiteral("01")});

    // Alteração de dotação por decreto: suplementa a ficha 1 e reduz a 2.
    f.inserir(Decreto{.decreto = 1,
                      .lei = QStringLiteral("10/2012"),
                      .dtlei = QDate(2012, 5, 2),
                      .datapub = QDate(2012, 5, 3),
                      .dtlan = QDate(2012, 5, 3)});
    // Adds +500000 on ficha 1 and -500000 on ficha 2, moving 5000.00 under decree 1 with zero net
    // change.
    f.inserir(AlteracaoDotacao{
        .nlanc = 1, .ficha = 1, .decreto = 1, .dtlan = QDate(2012, 5, 3), .valor = 500000});
    f.inserir(AlteracaoDotacao{
        .nlanc = 2, .ficha = 2, .decreto = 1, .dtlan = QDate(2012, 5, 3), .valor = -500000});

    // Dois empenhos, uma liquidação com nota, um pagamento com retenção.
    f.inserir(
        Empenho{.pkemp = 1, .ficha = 1, .nempg = 1, .datae = QDate(2012, 5, 10), .vadem = 3000000});
    // Each commitment is followed by a partida of the same amount, debiting emitidos and crediting
    // empenhado.
    f.partida(QDate(2012, 5, 10), emitidos, empenhado, 3000000);
    f.inserir(
        Empenho{.pkemp = 2, .ficha = 2, .nempg = 2, .datae = QDate(2012, 6, 5), .vadem = 1200000});
    f.partida(QDate(2012, 6, 5), emitidos, empenhado, 1200000);
    // Commitment 1 is liquidated in full for 3000000, backed by an invoice of the same value.
    f.inserir(Liquidacao{.pkemp = 1, .numsub = 1, .datae = QDate(2012, 5, 15), .vadem = 3000000});
    f.inserir(NotaFiscal{.pkemp = 1,
                         .numsub = 1,
                         .nota = QStringLiteral("123"),
                         .dtlan = QDate(2012, 5, 15),
                         .serie = QStringLiteral("A"),
                         .valor = 3000000});
    // Extra ficha 1 points at the consignacoes account. Revenue ficha 2 is marked extra and tied
    // to it, and the retention on liquidation 1/1 is booked to that revenue ficha.
    f.inserir(FichaExtra{.extra = 1, .balcoTce = consignacoes, .tipoTce = 4});
    f.inserir(FichaReceita{.ficha = 2,
                           .codre = QStringLiteral("9999"),
                           .extra = QStringLiteral("S"),
                           .fichaExtra = 1});
    f.inserir(Retencao{.pkemp = 1, .numsub = 1, .ficha = 2, .valor = 30000});
    f.inserir(OrdemPagamento{.ordpg = 1, .dtpag = QDate(2012, 5, 20)});
    f.inserir(LiquidacaoOrdem{.pkemp = 1, .numsub = 1, .ordpg = 1});
    // The payment split pays 2970000 from account 0001: the 3000000 liquidated minus the 30000
    // retained.
    f.inserir(Rateio{.id = 1,
                     .pkemp = 1,
                     .numsub = 1,
                     .nempg = 1,
                     .ordpg = 1,
                     .ordpgseq = 1,
                     .dtlan = QDate(2012, 5, 20),
                     .valor = 2970000,
                     .conta = QStringLiteral("0001"),
                     .cheqn = QStringLiteral("000123"),
                     .tipodocfinan = QStringLiteral("2")});

    // Receita orçamentária com seu lançamento e uma receita extra (a retenção).
    f.inserir(FichaReceita{
        .ficha = 1, .codre = QStringLiteral("1112020000"), .balcoTce = impostos, .totor = 5000000});
    // The budgeted total repeats the ficha's 5000000. Of that, 2000000 is collected into account
    // 0001, with a partida debiting banco1 and crediting impostos.
    f.inserir(ReceitaOrcada{.ficha = 1, .totor = 5000000});
    f.inserir(Arrecadacao{
        .nlanc = 1, .ficha = 1, .varec = 2000000, .dtlan = QDate(2012, 5, 8), .conta = "0001"});
    f.partida(QDate(2012, 5, 8), banco1, impostos, 2000000);
    // Collects the 30000 retained on the payment into revenue ficha 2, through account 0001.
    f.inserir(Arrecadacao{
        .nlanc = 2, .ficha = 2, .varec = 30000, .dtlan = QDate(2012, 5, 20), .conta = "0001"});

    // Transferência entre as duas contas e as declarações de publicação.
    f.inserir(Transferencia{.nlanc = 1,
                            .contaorigem = QStringLiteral("0001"),
                            .contadestino = QStringLiteral("0002"),
                            .dtlan = QDate(2012, 6, 1),
                            .valor = 500000});
    // The 500000 transfer from 0001 to 0002 is mirrored in the diary as a debit on banco2 and a
    // credit on banco1.
    f.partida(QDate(2012, 6, 1), banco2, banco1, 500000);
    // Inserts one publication for each of RGF and RREO, both for bimestre 3.
    for (const char* tipo : {"RGF", "RREO"})
        f.inserir(Publicacao{.tipo = QString::fromLatin1(tipo),
                             .bimestre = QStringLiteral("3"),
                             .local = QStringLiteral("MURAL DA PREFEITURA"),
                             .data = QDate(2012, 7, 30),
                             .texto = QStringLiteral("PUBLICADO NO MURAL")});
    f.inserir(LeiPlano{.lei = QStringLiteral("55/2012"),
                       .dtlei = QDate(2012, 5, 10),
                       .dtpubl = QDate(2012, 5, 11),
                       .dtinialt = QDate(2012, 5, 12)});
}

} // namespace tceal::teste
