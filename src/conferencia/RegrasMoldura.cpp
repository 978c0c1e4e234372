// Família 1, completude e moldura: os arquivos que a referência exige, cada um
// bem formado, em Windows-1252, com o elemento e os campos do leiaute, e a
// identificação de cada registro de acordo com a pasta.

#include "conferencia/Regras.h"

#include <QHash>

namespace tceal::conferencia {

namespace {

// Maps a read problem to its catalog rule. Tamanho has no case of its own and leaves the switch to
// reach M06, as would any value the switch does not name.
const Regra& regraDoProblema(ProblemaLeitura::Tipo tipo) {
    switch (tipo) {
    case ProblemaLeitura::Tipo::Malformado:
        return RegraDoCatalogo("M03");
    case ProblemaLeitura::Tipo::Codificacao:
        return RegraDoCatalogo("M04");
    case ProblemaLeitura::Tipo::Estrutura:
        return RegraDoCatalogo("M05");
    case ProblemaLeitura::Tipo::Tamanho:
        break;
    }
    return RegraDoCatalogo("M06");
}

QString textoReferencia(const IdentificacaoPasta& id) {
    // Phrase used in messages, for example "do 3º bimestre" when bimestre is 3, or "do orçamento"
    // for the budget folder.
    return id.orcamento ? QStringLiteral("do orçamento")
                        : QStringLiteral("do %1º bimestre").arg(id.bimestre);
}

// Primeiro e último dia do bimestre, como o InfoRemessa os escreve.
QString dataTexto(const QDate& d) {
    // Two-digit day and month and four-digit year. The text equals the DataInicio and DataFim
    // strings only when those are zero-padded the same way.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void conferirInfoRemessa(Contexto& c) {
    const Tabela& t = c.tabela(QStringLiteral("InfoRemessa.xml"));
    // Any count other than one is a finding. With no rows there is nothing to read, so the check
    // stops; with two or more rows, only the first is checked.
    if (t.quantidade() != 1) {
        c.achado(t.arquivo(), QString(),
                 QStringLiteral("O arquivo tem %1 registros; o leiaute manda exatamente um.")
                     .arg(t.quantidade()));
        if (t.quantidade() == 0)
            return;
    }
    const IdentificacaoPasta& id = c.id();
    QString ini, fim;
    if (id.orcamento) {
        // For the budget folder, both dates are the first of January of the year.
        ini = fim = QStringLiteral("01/01/%1").arg(id.ano);
    } else {
        // The first month of bimester b is 2b-1, so bimester 1 starts in January and bimester 6 in
        // November. The end is two months later minus one day: bimester 1 ends on the last day of
        // February, 28th or 29th as QDate computes, and bimester 6 ends on 31/12.
        const QDate d(id.ano, 2 * id.bimestre - 1, 1);
        ini = dataTexto(d);
        fim = dataTexto(d.addMonths(2).addDays(-1));
    }
    // Expected texts, compared as exact strings, so a Bimestre written "03" does not match "3".
    const struct {
        const char* campo;
        QString esperado;
    } itens[] = {{"Bimestre", QString::number(id.bimestre)},
                 {"Exercicio", QString::number(id.ano)},
                 {"DataInicio", ini},
                 {"DataFim", fim}};
    for (const auto& i : itens) {
        const QString v = t.texto(0, c.campo(t, i.campo));
        // Each field that differs gives its own finding, all on row 0.
        if (v != i.esperado)
            c.achado(t, 0,
                     QStringLiteral("%1 é \"%2\"; a pasta %3 é da remessa %4, que pede \"%5\".")
                         .arg(QLatin1String(i.campo), v, c.remessa().nome(), textoReferencia(id),
                              i.esperado));
    }
}

// Bimestre e Exercicio de todo registro iguais aos da pasta; um achado por arquivo.
void conferirIdentificacao(Contexto& c) {
    const IdentificacaoPasta& id = c.id();
    // Only the files the folder requires are checked. One that opcional does not return is skipped
    // here, and conferirMoldura reports it under M01.
    for (const LeiauteArquivo* l : c.remessa().exigidos()) {
        const Tabela* t = c.opcional(l->arquivo);
        if (t == nullptr)
            continue;
        for (const auto& [campo, esperado] : {std::pair{"Bimestre", QString::number(id.bimestre)},
                                              std::pair{"Exercicio", QString::number(id.ano)}}) {
            const int k = t->campo(QString::fromLatin1(campo));
            // A file whose layout has no such field is skipped.
            if (k < 0)
                continue;
            qsizetype primeiro = -1, quantos = 0;
            // quantos counts every mismatch, and primeiro is set only while the counter is still
            // zero. Example: in a bimester 3 folder, a 50-row file whose rows 4 and 9 carry "2"
            // gives one finding on row 4, saying 2 of 50 rows differ.
            for (qsizetype r = 0; r < t->quantidade(); ++r)
                if (t->texto(r, k) != esperado && quantos++ == 0)
                    primeiro = r;
            if (quantos > 0)
                c.achado(*t, primeiro,
                         QStringLiteral("%1 de %2 registros têm %3 diferente de %4 (este tem "
                                        "\"%5\"), mas a pasta %6 é da remessa %7.")
                             .arg(quantos)
                             .arg(t->quantidade())
                             .arg(QLatin1String(campo), esperado, t->texto(primeiro, k),
                                  c.remessa().nome(), textoReferencia(id)));
        }
    }
}

// Todo campo Data... é dd/mm/aaaa válida, "00/00/0000" ou vazio.
void conferirDatas(Contexto& c) {
    for (const LeiauteArquivo* l : c.remessa().exigidos()) {
        const Tabela* t = c.opcional(l->arquivo);
        if (t == nullptr)
            continue;
        for (size_t k = 0; k < l->campos.size(); ++k) {
            // Only fields whose layout name begins with "Data" are checked, and the column index
            // used is the field's position in the layout.
            if (!l->campos[k].nome.startsWith(QLatin1String("Data")))
                continue;
            for (qsizetype r = 0; r < t->quantidade(); ++r) {
                const QByteArrayView v = t->valor(r, int(k));
                QDate d;
                // An empty value is accepted without parsing; every other value must pass lerData.
                if (!v.isEmpty() && !lerData(v, d))
                    c.achado(*t, r,
                             QStringLiteral("O campo %1 contém \"%2\", que não é uma data "
                                            "dd/mm/aaaa.")
                                 .arg(l->campos[k].nome, t->texto(r, int(k))));
            }
        }
    }
}

void conferirDataGeracao(Contexto& c) {
    const Tabela& t = c.tabela(QStringLiteral("InfoRemessa.xml"));
    // Without a row there is no date to read, and conferirInfoRemessa has already reported the
    // empty file under M07.
    if (t.quantidade() == 0)
        return;
    QDate geracao, fim;
    if (!lerData(t.valor(0, c.campo(t, "DataGeracao")), geracao) ||
        !lerData(t.valor(0, c.campo(t, "DataFim")), fim) || !geracao.isValid() || !fim.isValid())
        return; // datas ilegíveis já são achados da forma
    // The comparison is strict, so a remittance generated on the last day of the period is not
    // reported. One generated two days before DataFim is reported.
    if (geracao < fim)
        c.achado(t, 0,
                 QStringLiteral("A remessa foi gerada em %1, antes do fim do período (%2): os "
                                "documentos dos últimos dias podem faltar.")
                     .arg(dataTexto(geracao), dataTexto(fim)));
}

// CodUndGestora de todos os registros igual ao do InfoRemessa; um achado por arquivo.
void conferirUnidadeGestora(Contexto& c) {
    const Tabela& info = c.tabela(QStringLiteral("InfoRemessa.xml"));
    if (info.quantidade() == 0)
        return;
    // The expected unit is the text of row 0 of InfoRemessa.xml, and every other required file is
    // compared against it.
    const QString unidade = info.texto(0, c.campo(info, "CodUndGestora"));
    for (const LeiauteArquivo* l : c.remessa().exigidos()) {
        const Tabela* t = c.opcional(l->arquivo);
        // InfoRemessa.xml itself is skipped by pointer comparison, since its unit is the
        // reference.
        if (t == nullptr || t == &info)
            continue;
        const int k = t->campo(u"CodUndGestora");
        if (k < 0)
            continue;
        // Counts rows per unit that differs from the expected one; only the keys reach the
        // message.
        QHash<QString, qsizetype> outras; // unidade -> registros
        qsizetype primeiro = -1;
        for (qsizetype r = 0; r < t->quantidade(); ++r) {
            const QString v = t->texto(r, k);
            // outras[v]++ runs only for a differing value, counting rows per other unit. primeiro
            // takes the first differing row of any unit.
            if (v != unidade && outras[v]++ == 0 && primeiro < 0)
                primeiro = r;
        }
        if (!outras.isEmpty()) {
            QStringList lista = outras.keys();
            // Sorted so the listed units come out in the same order on every run, for example "A,
            // B" whatever order the hash held them in.
            lista.sort();
            c.achado(*t, primeiro,
                     QStringLiteral("Há registros da unidade gestora %1, mas o InfoRemessa.xml "
                                    "diz que a remessa é da unidade %2.")
                         .arg(lista.join(QStringLiteral(", ")), unidade));
        }
    }
}

} // namespace

// Produces the findings of M01 to M06, whose catalog entries have no check function. definirRegra
// is called before the findings it governs, so the order of the two calls matters for each
// finding.
void conferirMoldura(Contexto& c) {
    Pasta& p = c.remessa();
    for (const LeiauteArquivo* l : p.exigidos()) {
        // A required file with no real name in the folder is missing. It gets an M01 finding and
        // no read-problem findings.
        if (p.nomeReal(l->arquivo).isEmpty()) {
            c.definirRegra(RegraDoCatalogo("M01"));
            c.achado(l->arquivo, QString(),
                     QStringLiteral("Falta o arquivo %1, que a remessa %2 sempre tem.")
                         .arg(l->arquivo, textoReferencia(p.id)));
            continue;
        }
        const Tabela* t = p.tabela(l->arquivo);
        // Each read problem is filed under the rule of its type. A problem tied to a row carries
        // that row's key, and one with a negative row index is reported for the whole file.
        for (const ProblemaLeitura& pr : p.problemas(l->arquivo)) {
            c.definirRegra(regraDoProblema(pr.tipo));
            // The problem text gets its first letter upper-cased and a period appended, so "abc"
            // becomes "Abc.".
            c.achado(t->arquivo(), pr.registro >= 0 ? t->chave(pr.registro) : QString(),
                     pr.texto.left(1).toUpper() + pr.texto.mid(1) + QLatin1Char('.'));
        }
    }
    // M02 is set once, after the loop, and covers every file the folder holds outside the
    // remittance.
    c.definirRegra(RegraDoCatalogo("M02"));
    for (const QString& outro : p.outrosArquivos())
        c.achado(outro, QString(),
                 QStringLiteral("O arquivo %1 não faz parte da remessa %2; o tribunal pode "
                                "recusar a remessa com ele.")
                     .arg(outro, textoReferencia(p.id)));
}

std::vector<Regra> RegrasMoldura() {
    // Aliases keep the table short. M01 to M06 carry nullptr because conferirMoldura reports them,
    // and M10 is the only one applied just to bimester folders.
    const auto T = Aplica::Todas;
    const auto I = Severidade::Indicativo, E = Severidade::Impeditivo;
    const auto F = Familia::Moldura;
    // Shared file lists: most rules read every file of the remittance, while M07 and M10 read only
    // InfoRemessa.xml.
    const std::vector<ArquivoLido> todos = {{Alcance::Remessa, "todos os arquivos da referência"}};
    const std::vector<ArquivoLido> info = {{Alcance::Remessa, "InfoRemessa.xml"}};
    return {
        {"M01", F, E, T, todos,
         "cada arquivo que a referência exige está na pasta: os 15 do orçamento, os 27 do "
         "bimestre (ContaDisponibilidade.xml é gravado duas vezes, nas linhas 10 e 21)",
         "a ordem de geração grava esses arquivos em toda remessa da referência, também vazios",
         "geração cancelada ou interrompida, arquivo apagado, renomeado ou esquecido na cópia.",
         nullptr},
        {"M02", F, I, T, todos, "a pasta não tem arquivos que não são da remessa da referência",
         "o tribunal recebe a pasta inteira; um arquivo de outra referência ou de outra "
         "ferramenta entra na remessa",
         "arquivo de outra referência copiado para a pasta, ou arquivos de outra ferramenta.",
         nullptr},
        {"M03", F, E, T, todos,
         "cada arquivo é XML bem formado: declaração, elemento <Sicap>, um elemento por "
         "registro e um por campo, até </Sicap>",
         "o gravador escreve o arquivo inteiro ou nenhum; um arquivo cortado não se lê",
         "gravação interrompida (disco cheio, queda), cópia incompleta ou edição à mão.", nullptr},
        {"M04", F, E, T, todos,
         "os bytes estão em Windows-1252 e a declaração diz encoding=\"ISO-8859-1\"",
         "o leiaute declara ISO-8859-1 e o gravador escreve um byte por caractere",
         "arquivo aberto e salvo por um editor ou outra ferramenta em UTF-8.", nullptr},
        {"M05", F, E, T, todos,
         "o elemento de cada registro é o nome do arquivo sem .xml, com todos os campos do "
         "leiaute, na ordem, e nenhum outro",
         "o conjunto de registros de cada arquivo declara os campos uma vez, nessa ordem",
         "edição à mão ou arquivo gerado por outra versão do leiaute.", nullptr},
        {"M06", F, E, T, todos,
         "nenhum texto passa do tamanho do campo e todo campo inteiro é um inteiro de 32 bits",
         "o conjunto de registros corta os textos no tamanho e só aceita inteiros nos campos "
         "inteiros",
         "edição à mão ou arquivo gerado por outra ferramenta.", nullptr},
        {"M07", F, E, T, info,
         "InfoRemessa.xml tem um registro, com Bimestre, Exercicio, DataInicio e DataFim da "
         "pasta (no orçamento, 0 e 01/01/AAAA nas duas datas)",
         "o último gerador de toda remessa escreve a referência e o período da execução",
         "arquivos de outra remessa copiados para a pasta, ou pasta renomeada.",
         conferirInfoRemessa},
        {"M08", F, E, T, todos, "Bimestre e Exercicio de todo registro são os da pasta",
         "todo gerador escreve nesses campos a referência e o ano da execução",
         "arquivo de outra remessa copiado para a pasta.", conferirIdentificacao},
        {"M09", F, E, T, todos,
         "valores em dinheiro na forma 1234.56 e datas dd/mm/aaaa (ou 00/00/0000)",
         "FormataCampo escreve assim todo valor e toda data", "edição à mão ou outra ferramenta.",
         conferirDatas},
        {"M10", F, I, Aplica::Bimestre, info,
         "DataGeracao do InfoRemessa.xml não é anterior a DataFim",
         "os arquivos de execução acumulam até o último dia do bimestre; gerados antes, deixam "
         "de fora os dias que faltavam",
         "remessa gerada antes do fim do bimestre e não refeita depois.", conferirDataGeracao},
        {"M11", F, I, T, todos, "CodUndGestora de todo registro é o do InfoRemessa.xml",
         "o InfoRemessa diz que unidade envia a remessa; os registros levam o CNPJ da entidade "
         "escolhida",
         "remessa de outra entidade que não a da instalação, ou de todas as entidades "
         "(entidade 0), em que cada registro leva o CNPJ da sua.",
         conferirUnidadeGestora},
    };
}

} // namespace tceal::conferencia
