#pragma once
// Operações da execução usadas pela montagem do movimento: empenhar, liquidar,
// pagar (com retenções), arrecadar e transferir. Os números provisórios são
// refeitos por `renumerar`, em ordem de data, ao fim da montagem.

#include "Documentos.h"
#include "Modelo.h"

#include <array>

namespace tceal::demo::modelo {

struct Desconto {
    int fichaReceita = 0;
    Centavos valor = 0;
};

class Gerador {
public:
    explicit Gerador(Demonstracao& d);

    Demonstracao& d;
    Sorteio s;

    // Data do mês limitada ao último dia.
    static QDate dia(int mes, int dia);
    // pct por cento do valor, arredondado ao centavo.
    static Centavos parte(Centavos valor, int pct);

    // Empenho preenchido com a ficha (rubrica e vínculo), ainda sem número.
    Empenho documento(int ficha, QDate data, Centavos valor, int codif, const QString& produ) const;
    int empenhar(const Empenho& e);
    Empenho& empenho(int pkemp) { return d.empenhos[size_t(pkemp - 1)]; }

    // Devolve o NUMSUB; nota fiscal e bilhete conforme o documento.
    int liquidar(int pkemp, QDate data, Centavos valor, const QString& doc,
                 const QString& produ = QString());
    // Ordem, rateio líquido, linha de desconto, retenções e sua arrecadação. Pagamento
    // depois do exercício não acontece (fica em restos a pagar).
    void pagar(int pkemp, int numsub, QDate data, Centavos bruto,
               const std::vector<Desconto>& descontos, const QString& conta,
               const QString& tipodoc = QStringLiteral("1"));
    // Pagamento de ficha extra: ordem e rateio, sem liquidação.
    void pagarExtra(int pkemp, QDate data, Centavos valor, const QString& conta);

    int arrecadar(int ficha, QDate data, Centavos valor, const QString& conta);
    void transferir(const QString& origem, const QString& destino, QDate data, Centavos valor);

    int fichaReceita(int empresa, const QString& codre) const;
    int empresaDaFicha(int ficha) const { return d.ficha(ficha).empresa; }

    // Retido numa ficha extra em cada mês (recolhido no mês seguinte).
    QHash<int, std::array<Centavos, 13>> retido;
    // Arrecadado por conta bancária e mês (base das transferências).
    QHash<QString, std::array<Centavos, 13>> arrecadado;

    // Números definitivos em ordem de data: PKEMP, NEMPG e ORDPGSEQ por entidade,
    // ORDPG, ID do rateio e lançamentos de receita e de transferência.
    void renumerar();

private:
    void retido_(int extra, int mes, Centavos valor);

    QHash<int, int> proximoSub_;
    QHash<QString, int> cheques_;
    int notas_ = 0;
};

void montarDespesa(Gerador& g);
void montarReceitaExtraTransferencias(Gerador& g);

} // namespace tceal::demo::modelo
