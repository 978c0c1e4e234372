// Cadastros da demonstração: entidades, unidades, classificação, fornecedores,
// vínculos, contas bancárias, fichas extra, vínculos do TCE e publicações.
#include "Documentos.h"
#include "Modelo.h"

#include <stdexcept>

namespace tceal::demo::modelo {

namespace {

// Passes a base of twelve digits through cnpjCompleto and then formataCnpj.
QString cnpj(const QString& base12) {
    return formataCnpj(cnpjCompleto(base12));
}

void entidades(Demonstracao& d) {
    // The single installation record is default-constructed.
    d.instalacao.push_back({});
    // Order matters: fornecedores reads entidades[0], [1] and [2] by position to copy their CNPJs
    // into the payroll and pension creditors.
    d.entidades = {
        {kPrefeitura, "PREFEITURA MUNICIPAL DE EXEMPLO", cnpj("123456780001"), 1},
        {kCamara, "CÂMARA MUNICIPAL DE EXEMPLO", cnpj("234567890001"), 2},
        {kPrevidencia, "FUNDO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES DE EXEMPLO - EXEMPLOPREV",
         cnpj("345678910001"), 8},
    };
    // The unit rows start with these codes: "01" for the chamber and "02" for every other unit.
    d.poderes = {{"01", "PODER LEGISLATIVO"}, {"02", "PODER EXECUTIVO"}};
    // A secretaria de obras fica sem identificador do TCE: a janela de tipo de
    // unidade é quem o completa.
    d.unidades = {
        {"01", "01", "01", "01.01.01", "CÂMARA MUNICIPAL DE EXEMPLO", 2},
        {"02", "01", "01", "02.01.01", "GABINETE DO PREFEITO", 1},
        {"02", "02", "01", "02.02.01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS", 1},
        {"02", "03", "01", "02.03.01", "SECRETARIA MUNICIPAL DE EDUCAÇÃO", 3},
        {"02", "04", "01", "02.04.01", "FUNDO MUNICIPAL DE SAÚDE", 4},
        {"02", "05", "01", "02.05.01", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", 4},
        {"02", "06", "01", "02.06.01", "SECRETARIA MUNICIPAL DE OBRAS E INFRAESTRUTURA",
         std::nullopt},
        {"02", "07", "01", "02.07.01", "SECRETARIA MUNICIPAL DE AGRICULTURA E ABASTECIMENTO", 1},
        {"02", "09", "01", "02.09.01", "EXEMPLOPREV - FUNDO DE PREVIDÊNCIA SOCIAL", 5},
    };
}

// Fills the function, subfunction, program and project/activity tables; nothing in it depends on
// the other builders.
void classificacao(Demonstracao& d) {
    d.funcoes = {{"01", "LEGISLATIVA"},
                 {"04", "ADMINISTRAÇÃO"},
                 {"08", "ASSISTÊNCIA SOCIAL"},
                 {"09", "PREVIDÊNCIA SOCIAL"},
                 {"10", "SAÚDE"},
                 {"12", "EDUCAÇÃO"},
                 {"15", "URBANISMO"},
                 {"20", "AGRICULTURA"},
                 {"28", "ENCARGOS ESPECIAIS"},
                 {"99", "RESERVA DE CONTINGÊNCIA"}};
    d.subfuncoes = {{"031", "AÇÃO LEGISLATIVA"},
                    {"122", "ADMINISTRAÇÃO GERAL"},
                    {"123", "ADMINISTRAÇÃO FINANCEIRA"},
                    {"244", "ASSISTÊNCIA COMUNITÁRIA"},
                    {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
                    {"301", "ATENÇÃO BÁSICA"},
                    {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
                    {"361", "ENSINO FUNDAMENTAL"},
                    {"365", "EDUCAÇÃO INFANTIL"},
                    {"451", "INFRAESTRUTURA URBANA"},
                    {"606", "EXTENSÃO RURAL"},
                    {"843", "SERVIÇO DA DÍVIDA INTERNA"},
                    {"999", "RESERVA DE CONTINGÊNCIA"}};
    // Shared target-audience text, used by programs 0001, 0004 and 0006.
    const QString todos = QStringLiteral("POPULAÇÃO DO MUNICÍPIO DE EXEMPLO");
    d.programas = {
        {"0001", "PROCESSO LEGISLATIVO", "Exercer as funções legislativa e fiscalizadora.", todos},
        {"0002", "GESTÃO ADMINISTRATIVA E FINANCEIRA",
         "Manter os serviços administrativos e a gestão das finanças municipais.",
         "SERVIDORES E ÓRGÃOS DA ADMINISTRAÇÃO"},
        {"0003", "EDUCAÇÃO PARA TODOS", "Garantir o acesso e a permanência na escola pública.",
         "ALUNOS DA REDE MUNICIPAL DE ENSINO"},
        {"0004", "SAÚDE DA FAMÍLIA", "Ampliar a atenção básica e a assistência à saúde.", todos},
        {"0005", "PROTEÇÃO SOCIAL BÁSICA", "Atender famílias em situação de vulnerabilidade.",
         "FAMÍLIAS DE BAIXA RENDA"},
        {"0006", "CIDADE MELHOR", "Conservar e ampliar a infraestrutura urbana.", todos},
        {"0007", "PREVIDÊNCIA DO SERVIDOR",
         "Assegurar os benefícios previdenciários dos servidores.",
         "SERVIDORES, APOSENTADOS E PENSIONISTAS"},
        {"0008", "DESENVOLVIMENTO RURAL", "Apoiar a produção do pequeno agricultor.",
         "AGRICULTORES FAMILIARES"},
        {"0009", "GESTÃO DA DÍVIDA PÚBLICA", "Honrar os compromissos da dívida contratual.",
         "MUNICÍPIO DE EXEMPLO"},
        {"9999", "RESERVA DE CONTINGÊNCIA", "Atender passivos contingentes e riscos fiscais.",
         "MUNICÍPIO DE EXEMPLO"},
    };
    d.projativs = {{"1001", "CONSTRUÇÃO E REFORMA DE ESCOLAS"},
                   {"1002", "PAVIMENTAÇÃO DE VIAS URBANAS"},
                   {"1003", "AQUISIÇÃO DE AMBULÂNCIA"},
                   {"1004", "AÇÕES DE DEFESA CIVIL - ENCHENTES"},
                   {"1005", "CONSTRUÇÃO DA PRAÇA DE EVENTOS"},
                   {"2001", "MANUTENÇÃO DAS ATIVIDADES LEGISLATIVAS"},
                   {"2002", "MANUTENÇÃO DO GABINETE DO PREFEITO"},
                   {"2003", "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO"},
                   {"2004", "MANUTENÇÃO DO ENSINO FUNDAMENTAL"},
                   {"2005", "REMUNERAÇÃO DO MAGISTÉRIO - FUNDEB 60%"},
                   {"2006", "MANUTENÇÃO DA EDUCAÇÃO INFANTIL"},
                   {"2007", "ATENÇÃO BÁSICA À SAÚDE - PSF"},
                   {"2008", "MANUTENÇÃO DO HOSPITAL MUNICIPAL"},
                   {"2009", "PROTEÇÃO SOCIAL BÁSICA - CRAS"},
                   {"2010", "MANUTENÇÃO DA LIMPEZA URBANA"},
                   {"2011", "APOIO AO PEQUENO PRODUTOR RURAL"},
                   {"2012", "AMORTIZAÇÃO E ENCARGOS DA DÍVIDA"},
                   {"2013", "PAGAMENTO DE APOSENTADORIAS E PENSÕES"},
                   {"2014", "GESTÃO DO EXEMPLOPREV"},
                   {"9999", "RESERVA DE CONTINGÊNCIA"}};
}

// papel is the key under which the company's code is stored in d.credores.
struct Empresa {
    const char* papel;
    const char* nome;
    const char* cidade;
};

// Array order fixes the codes: these 18 companies receive codif 1 to 18, e.g. the three "servicos"
// companies get 10, 11 and 12.
const Empresa kEmpresas[] = {
    {"alimentos", "COMERCIAL DE ALIMENTOS SÃO JOÃO LTDA", "EXEMPLO"},
    {"alimentos", "SUPERMERCADO BOA ESPERANÇA LTDA - ME", "ARAPIRACA"},
    {"expediente", "PAPELARIA E LIVRARIA CENTRAL LTDA - ME", "MACEIÓ"},
    {"combustivel", "POSTO DE COMBUSTÍVEIS SÃO SEBASTIÃO LTDA", "EXEMPLO"},
    {"medicamentos", "DISTRIBUIDORA DE MEDICAMENTOS ALAGOANA LTDA", "MACEIÓ"},
    {"obras", "CONSTRUTORA VALE DO MUNDAÚ LTDA", "UNIÃO DOS PALMARES"},
    {"obras", "ENGENHARIA E CONSTRUÇÕES PALMEIRA S.A.", "PALMEIRA DOS ÍNDIOS"},
    {"limpeza", "LIMPEZA URBANA NORDESTE SERVIÇOS LTDA", "MACEIÓ"},
    {"transporte", "LOCADORA DE VEÍCULOS CAETÉS LTDA", "MACEIÓ"},
    {"servicos", "INFORMÁTICA E SISTEMAS MACEIÓ LTDA", "MACEIÓ"},
    {"servicos", "GRÁFICA E EDITORA PONTA VERDE LTDA", "MACEIÓ"},
    {"servicos", "CLÍNICA DE DIAGNÓSTICOS SANTA LÚCIA LTDA", "ARAPIRACA"},
    {"energia", "COMPANHIA ENERGÉTICA DE ALAGOAS - CEAL", "MACEIÓ"},
    {"agencia", "AGÊNCIA DE VIAGENS TROPICAL TURISMO LTDA", "MACEIÓ"},
    {"equipamentos", "MÓVEIS E EQUIPAMENTOS ALAGOAS LTDA", "MACEIÓ"},
    {"equipamentos", "AUTOMÓVEIS E UTILITÁRIOS DO AGRESTE LTDA", "ARAPIRACA"},
    {"inss", "INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS", "BRASÍLIA"},
    {"banco", "BANCO DO BRASIL S.A.", "BRASÍLIA"},
};

const char* const kPessoas[] = {
    "JOSÉ ANTÔNIO DA SILVA",     "MARIA DAS GRAÇAS SANTOS",      "JOÃO BATISTA DE OLIVEIRA",
    "ANA CLÁUDIA FERREIRA LIMA", "FRANCISCO DE ASSIS CONCEIÇÃO", "LUCIANA MÉRCIA TAVARES",
    "ANTÔNIO CARLOS MONTEIRO",   "CÍCERO ROMÃO BEZERRA",         "JOSEFA MARIA DA CONCEIÇÃO",
    "SEBASTIÃO GONÇALVES NETO",
};

// The range 0..5 passed to entre when picking a street matches these six entries; changing the
// list means changing that range too.
const char* const kRuas[] = {"RUA DR. JOSÉ DE ALENCAR",    "AVENIDA FERNANDES LIMA",
                             "RUA SÃO FRANCISCO DE ASSIS", "TRAVESSA DA CONCEIÇÃO",
                             "RUA BARÃO DE PENEDO",        "AVENIDA GOVERNADOR LAMENHA FILHO"};

void fornecedores(Demonstracao& d) {
    // Every random field below comes from this one Sorteio, drawn in loop order, so inserting a
    // draw anywhere shifts the values of every supplier built after it.
    Sorteio s(20120601);
    // One counter for all kinds of supplier, so codes stay sequential: companies 1-18, payrolls
    // 19-21, the pension fund 22, people 23-32 and the last record 33.
    int codif = 0;
    // Captures s by reference, so each call consumes draws from the shared sequence.
    auto endereco = [&](Fornecedor& f, const QString& cidade) {
        f.ender = QStringLiteral("%1, %2").arg(kRuas[s.entre(0, 5)]).arg(s.entre(10, 2500));
        f.cepci = cidade;
        f.uf = QStringLiteral("AL");
        // CEP "57" followed by three and three digits, e.g. draws 123 and 7 give "57123-007",
        // since the second part is zero-padded to three.
        f.cep = QStringLiteral("57%1-%2")
                    .arg(s.entre(100, 999))
                    .arg(s.entre(0, 999), 3, 10, QChar(u'0'));
        f.telef = QStringLiteral("(82) 3%1-%2").arg(s.entre(200, 599)).arg(s.entre(1000, 9999));
        // The fax number is drawn only when chance(40) succeeds, so the number of draws per
        // supplier varies.
        if (s.chance(40))
            f.fax = QStringLiteral("(82) 3%1-%2").arg(s.entre(200, 599)).arg(s.entre(1000, 9999));
    };
    for (const Empresa& e : kEmpresas) {
        Fornecedor f;
        f.codif = ++codif;
        // Companies get type "01" and people "02"; the payroll and pension records keep the
        // default type.
        f.codtip = QStringLiteral("01");
        // Eight random digits plus "0001" make the twelve-digit base that cnpj expects.
        f.insmf = cnpj(s.digitos(8) + QStringLiteral("0001"));
        f.nome = QString::fromUtf8(e.nome);
        f.inest = QStringLiteral("24.%1.%2-%3").arg(s.digitos(3), s.digitos(3), s.digitos(1));
        f.inscim = QString::number(s.entre(1000, 98000));
        endereco(f, QString::fromUtf8(e.cidade));
        d.fornecedores.push_back(f);
        // Appends the code to its role's list; roles listed more than once in kEmpresas end up
        // with several codes.
        d.credores[QString::fromLatin1(e.papel)].push_back(f.codif);
    }
    // Folhas de pagamento: o credor é a própria entidade (mesmo CNPJ).
    const char* const folhas[] = {"FOLHA DE PAGAMENTO - PREFEITURA MUNICIPAL DE EXEMPLO",
                                  "FOLHA DE PAGAMENTO - CÂMARA MUNICIPAL DE EXEMPLO",
                                  "APOSENTADOS E PENSIONISTAS DO EXEMPLOPREV"};
    for (int e = 0; e < 3; ++e) {
        Fornecedor f;
        f.codif = ++codif;
        // Copies the entity's own CNPJ by position, so this needs entidades to have run first with
        // three entries.
        f.insmf = d.entidades[size_t(e)].cgc;
        f.nome = QString::fromUtf8(folhas[e]);
        endereco(f, QStringLiteral("EXEMPLO"));
        d.fornecedores.push_back(f);
        // Keys "folha:1" to "folha:3" follow the entity order.
        d.credores[QStringLiteral("folha:%1").arg(e + 1)].push_back(f.codif);
    }
    Fornecedor rpps;
    rpps.codif = ++codif;
    // Index 2 is the pension fund entity.
    rpps.insmf = d.entidades[2].cgc;
    rpps.nome = QStringLiteral("EXEMPLOPREV - FUNDO DE PREVIDÊNCIA SOCIAL");
    endereco(rpps, QStringLiteral("EXEMPLO"));
    d.fornecedores.push_back(rpps);
    d.credores[QStringLiteral("rpps")].push_back(rpps.codif);

    for (const char* nome : kPessoas) {
        Fornecedor f;
        f.codif = ++codif;
        f.codtip = QStringLiteral("02");
        // Nine random digits go through cpfCompleto and formataCpf.
        f.insmf = formataCpf(cpfCompleto(s.digitos(9)));
        f.nome = QString::fromUtf8(nome);
        f.inscim = QString::number(s.entre(100, 9999));
        endereco(f, QStringLiteral("EXEMPLO"));
        d.fornecedores.push_back(f);
        d.credores[QStringLiteral("pessoas")].push_back(f.codif);
    }
    // CPF com dígitos errados: o arquivo de credores acusa, o cadastro corrige.
    Fornecedor invalido;
    invalido.codif = ++codif;
    invalido.codtip = QStringLiteral("02");
    invalido.insmf = QStringLiteral("123.456.789-00");
    invalido.nome = QStringLiteral("PEDRO HENRIQUE CAVALCANTE");
    invalido.inscim = QStringLiteral("4521");
    endereco(invalido, QStringLiteral("EXEMPLO"));
    d.fornecedores.push_back(invalido);
    d.credores[QStringLiteral("invalida")].push_back(invalido.codif);
}

void vinculos(Demonstracao& d) {
    // The last column lines up with d.vinculosTce: "003001001" corresponds to group 0030, subgroup
    // 01, item 001 (FUNDEB 60%).
    d.vinculos = {
        {"001", "001", "RECURSOS ORDINÁRIOS", "L", "001000000"},
        {"001", "002", "IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO 25%", "V", "002001001"},
        {"001", "003", "FUNDEB 60% - MAGISTÉRIO", "V", "003001001"},
        {"001", "004", "FUNDEB 40% - OUTRAS DESPESAS", "V", "003002001"},
        {"001", "005", "IMPOSTOS E TRANSFERÊNCIAS - SAÚDE 15%", "V", "004001001"},
        {"002", "001", "FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL", "V", "005001001"},
        {"002", "002", "SISTEMA ÚNICO DE SAÚDE - SUS", "V", "004002001"},
        {"002", "003", "SALÁRIO-EDUCAÇÃO - QUOTA MUNICIPAL", "V", "002002001"},
        {"003", "001", "REGIME PRÓPRIO DE PREVIDÊNCIA", "V", "006001001"},
        {"004", "001", "CONVÊNIO COM O ESTADO - EDUCAÇÃO", "V", "007001001"},
        {"004", "002", "CONVÊNIO COM O ESTADO - INFRAESTRUTURA", "V", "007001002"},
        {"005", "001", "OPERAÇÕES DE CRÉDITO", "V", "008000000"},
        // vínculo do TCE apagado (texto vazio, não nulo): a alteração de dotação
        // aponta o achado e a janela de vínculos é quem o completa
        {"009", "009", "OUTROS RECURSOS VINCULADOS", "V", QStringLiteral("")},
    };
    // Each subgroup below names its group by code, and every such code appears in this list.
    d.gruposTce = {
        {"0010", "RECURSOS ORDINÁRIOS", "S", "N"},
        {"0020", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO", "S", "S"},
        {"0030", "FUNDEB", "S", "S"},
        {"0040", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE", "S", "S"},
        {"0050", "ASSISTÊNCIA SOCIAL", "S", "S"},
        {"0060", "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL", "S", "S"},
        {"0070", "CONVÊNIOS", "S", "S"},
        {"0080", "OPERAÇÕES DE CRÉDITO", "S", "N"},
        {"0090", "OUTROS RECURSOS VINCULADOS", "S", "S"},
    };
    d.subgruposTce = {
        {"0010", "00", "RECURSOS ORDINÁRIOS", "S", "N"},
        {"0020", "01", "MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - 25%", "S", "S"},
        {"0020", "02", "SALÁRIO-EDUCAÇÃO", "S", "S"},
        {"0030", "01", "FUNDEB - 60% REMUNERAÇÃO DO MAGISTÉRIO", "S", "S"},
        {"0030", "02", "FUNDEB - 40% OUTRAS DESPESAS", "S", "S"},
        {"0040", "01", "AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - 15%", "S", "S"},
        {"0040", "02", "TRANSFERÊNCIAS DO SUS", "S", "S"},
        {"0050", "01", "FUNDO NACIONAL DE ASSISTÊNCIA SOCIAL", "S", "S"},
        {"0060", "01", "CONTRIBUIÇÕES PREVIDENCIÁRIAS", "S", "S"},
        {"0070", "01", "CONVÊNIOS COM O ESTADO", "S", "S"},
        {"0070", "XX", "OUTROS CONVÊNIOS", "S", "N"},
        {"0080", "00", "OPERAÇÕES DE CRÉDITO", "S", "N"},
        {"0090", "XX", "OUTROS RECURSOS VINCULADOS", "S", "N"},
    };
    // The sphere labels reused in the last column of d.vinculosTce.
    const QString fed = QStringLiteral("01 - Federal"), est = QStringLiteral("02 - Estadual"),
                  mun = QStringLiteral("03 - Municipal");
    // Rows with QString() leave that field null rather than empty; only the last row passes the
    // extra seventh value "N".
    d.vinculosTce = {
        {"0010", "00", "000", "RECURSOS ORDINÁRIOS", "Despesas gerais sem vinculação.", mun},
        {"0020", "01", "001", "MDE - IMPOSTOS E TRANSFERÊNCIAS",
         "Manutenção e desenvolvimento do ensino.", mun},
        {"0020", "02", "001", "SALÁRIO-EDUCAÇÃO - QUOTA MUNICIPAL", "Programas de educação básica.",
         fed},
        {"0030", "01", "001", "FUNDEB 60%", "Remuneração dos profissionais do magistério.", fed},
        {"0030", "02", "001", "FUNDEB 40%", "Demais despesas da educação básica.", fed},
        {"0040", "01", "001", "SAÚDE - RECURSOS PRÓPRIOS 15%",
         "Ações e serviços públicos de saúde.", mun},
        {"0040", "02", "001", "SUS - BLOCO DE ATENÇÃO BÁSICA", "Atenção básica à saúde.", fed},
        {"0050", "01", "001", "FNAS - PROTEÇÃO SOCIAL BÁSICA", "Serviços socioassistenciais.", fed},
        {"0060", "01", "001", "CONTRIBUIÇÕES DO RPPS", "Benefícios previdenciários.", mun},
        // usado pela prefeitura e sem finalidade: aviso no arquivo de vínculos
        {"0070", "01", "001", "CONVÊNIO ESTADUAL - EDUCAÇÃO", QString(), est},
        {"0070", "01", "XXX", "CONVÊNIOS COM O ESTADO - A DESDOBRAR", QString(), est},
        {"0080", "00", "000", "OPERAÇÕES DE CRÉDITO", "Investimentos financiados.", fed},
        {"0090", "XX", "XXX", "OUTROS RECURSOS VINCULADOS", QString(), QString()},
        // desdobro criado pelo próprio órgão
        {"0070", "01", "002", "CONVÊNIO ESTADUAL - INFRAESTRUTURA URBANA",
         "Pavimentação de vias urbanas.", est, "N"},
    };
}

void licitacoes(Demonstracao& d) {
    // Seven bidding numbers, each with an "S" or "N" flag.
    d.licitacoes = {{1, "N"}, {2, "N"}, {3, "N"}, {4, "N"}, {5, "S"}, {6, "S"}, {7, "N"}};
    d.contratos = {{"0001", 2012, QDate(2012, 1, 5)},
                   {"0045", 2011, QDate(2011, 2, 10)},
                   {"0003", 2012, QDate(2012, 2, 14)},
                   {"0004", 2012, QDate(2012, 3, 5)}};
    d.convenios = {{1, "045/2011"}};
    d.obras = {{1, "2012.0001"}, {2, "2012.0002"}};
    // The last value is text with a dot as the decimal separator.
    d.paramorc = {{"470/2011", QDate(2011, 12, 12), QDate(2011, 12, 14), "30.00"}};
}

} // namespace

// entidades must come before fornecedores, which copies entity CNPJs by position; the other
// builders do not read one another.
void montarCadastros(Demonstracao& d) {
    entidades(d);
    classificacao(d);
    fornecedores(d);
    vinculos(d);
    licitacoes(d);
}

// Throws logic_error for an unknown role or an empty list; otherwise the index wraps around, e.g.
// "servicos" holds 10, 11 and 12, so index 4 gives 4 % 3 = 1 and returns 11.
int Demonstracao::credor(const QString& papel, int indice) const {
    const auto it = credores.find(papel);
    if (it == credores.end() || it->empty())
        throw std::logic_error(("Papel de credor sem fornecedor: " + papel).toStdString());
    return (*it)[size_t(indice) % it->size()];
}

} // namespace tceal::demo::modelo
