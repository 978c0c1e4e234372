#pragma once
// Arquivos gravados inteiros ou não gravados: o conteúdo vai para um temporário
// na mesma pasta ("<nome>.XXXXXX.tceal-tmp"), que só toma o nome final quando
// está completo e no disco. Um processo morto no meio (ou uma queda de energia)
// deixa com o nome final só arquivos completos; o temporário que sobrar é
// reconhecido e apagado pela próxima gravação na pasta.
//
// As chamadas ao sistema de arquivos (criação, fsync, troca de nome, trava do
// temporário) ficam todas aqui.

#include <QByteArrayView>
#include <QString>

namespace tceal {

inline const QString kSufixoTemporario = QStringLiteral(".tceal-tmp");

class GravacaoSegura {
public:
    explicit GravacaoSegura(QString caminhoFinal);
    // Sem confirmar, o temporário é apagado e o arquivo final fica como estava.
    ~GravacaoSegura();
    GravacaoSegura(const GravacaoSegura&) = delete;
    GravacaoSegura& operator=(const GravacaoSegura&) = delete;

    // Cria o temporário. Falha com ErroArquivo "Não foi possível criar o arquivo
    // <final>: <motivo>".
    void abrir();
    // Falha com ErroArquivo "Não foi possível gravar no arquivo <final>: <motivo>".
    void escrever(const char* dados, size_t tamanho);
    // Leva ao disco e troca o nome, substituindo o arquivo final que existir.
    void confirmar();
    // Desiste: fecha e apaga o temporário (cancelamento, falha).
    void descartar() noexcept;

    const QString& caminho() const { return final_; }

private:
    [[noreturn]] void falhar(const char* acao, int erro) const;

    QString final_;
    QString temporario_;
    int fd_ = -1;
    bool direto_ = false; // destino que não é arquivo comum (um dispositivo): gravado no lugar
};

// Grava o arquivo inteiro de uma vez, pelo mesmo caminho seguro.
void GravarArquivoInteiro(const QString& caminho, QByteArrayView bytes);

// Apaga da pasta os temporários de gravações interrompidas (os de gravações em
// andamento, de outro processo, ficam: estão travados). Devolve quantos apagou.
int RemoverTemporarios(const QString& pasta);

} // namespace tceal
