// Classificação do texto de erro do banco (TrataErro) sem banco: a segunda
// conexão da consulta do bloqueio falha, e a rotina cai na mensagem geral.
// Qualquer texto dá ao menos uma caixa e nunca derruba o programa.
#include "db/TrataErros.h"

#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace tceal;

namespace {

class Contagem : public Mensagens {
public:
    QList<QString> textos;
    void mostrar(const QString&, Icone, const QString& texto) override { textos.append(texto); }
    bool perguntar(const QString&, Icone, const QString&, bool) override { return false; }
};

void exigir(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "violação: %s\n", oque);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    // o primeiro byte escolhe como a segunda conexão falha
    if (tamanho < 1)
        return 0;
    const uint8_t modo = dados[0];
    const QString erro =
        QString::fromUtf8(reinterpret_cast<const char*>(dados + 1), qsizetype(tamanho - 1));

    const QString u = MaiusculasAZ(erro);
    exigir(u.size() == erro.size(), "MaiusculasAZ mudou o tamanho");
    const qsizetype pos = erro.isEmpty() ? 0 : qsizetype(modo) % erro.size();
    exigir(DetalheErro(erro, pos).startsWith(u'\n'), "detalhe sem quebra de linha");

    Contagem caixas;
    int encerramentos = 0;
    const AbreSegundaConexao abrir = [modo]() -> std::unique_ptr<fb::Conexao> {
        if (modo & 1)
            throw std::runtime_error("sem banco");
        return nullptr;
    };
    exigir(TrataErro(erro, caixas, abrir, [&] { ++encerramentos; }), "TrataErro devolveu false");
    exigir(!caixas.textos.isEmpty(), "nenhuma caixa");
    exigir(encerramentos == (u.contains(QStringLiteral("DEADLOCK")) ? 1 : 0),
           "pedido de encerramento errado");
    return 0;
}
