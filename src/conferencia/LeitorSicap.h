#pragma once
// Leitura de um arquivo SICAP como o tribunal o recebe: um passo só sobre o
// arquivo mapeado em memória, sem árvore de elementos. Os valores dos campos
// apontam para o próprio arquivo; só os que trazem entidades (&amp;) são copiados.

#include "conferencia/Leiaute.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

class QFile;

namespace tceal::conferencia {

// Um problema de moldura achado na leitura.
struct ProblemaLeitura {
    enum class Tipo {
        Malformado,  // o arquivo não se lê como XML do SICAP (o resto dele não vale)
        Codificacao, // não está em Windows-1252
        Estrutura,   // elemento do registro ou campos fora do leiaute
        Tamanho      // valor maior que o campo ou inteiro que não é inteiro
    };
    Tipo tipo;
    qsizetype registro = -1; // índice do registro; -1 quando é do arquivo todo
    QString texto;
};

class Tabela {
public:
    ~Tabela();
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    const QString& arquivo() const { return arquivo_; } // nome como está na pasta
    const LeiauteArquivo& leiaute() const { return leiaute_; }
    // O arquivo não se leu até o fim como SICAP: as regras não o usam.
    bool malformado() const { return malformado_; }

    qsizetype quantidade() const { return linhas_.size(); }
    // Posição do campo no leiaute; -1 quando o leiaute não o tem.
    int campo(QStringView nome) const;
    // Bytes Windows-1252 do valor; vazio quando o campo falta no registro.
    QByteArrayView valor(qsizetype registro, int campo) const;
    QString texto(qsizetype registro, int campo) const;
    bool presente(qsizetype registro, int campo) const;
    // Linha do arquivo em que o registro começa.
    int linha(qsizetype registro) const { return linhas_[size_t(registro)]; }
    // Campos-chave do registro unidos por "/" ("registro N" quando o arquivo não tem chave).
    QString chave(qsizetype registro) const;

private:
    friend class LeitorSicap;
    friend std::unique_ptr<Tabela> lerTabela(const QString&, const QString&, const LeiauteArquivo&,
                                             std::vector<ProblemaLeitura>&);
    friend std::unique_ptr<Tabela> lerTabela(QByteArray, const QString&, const LeiauteArquivo&,
                                             std::vector<ProblemaLeitura>&);
    Tabela(QString arquivo, LeiauteArquivo leiaute);

    struct Trecho {
        quint32 pos = 0;
        quint32 tam = kAusente; // kAusente: o campo não veio no registro
    };
    static constexpr quint32 kAusente = 0xFFFFFFFFu;
    static constexpr quint32 kCopiado = 0x80000000u; // pos aponta para copias_

    QString arquivo_;
    LeiauteArquivo leiaute_;
    std::unique_ptr<QFile> mapeado_;
    QByteArray bytes_; // quando o arquivo não se mapeia
    const char* base_ = nullptr;
    QByteArray copias_;
    std::vector<Trecho> valores_; // quantidade() × campos
    std::vector<int> linhas_;
    std::vector<int> chave_; // posições dos campos-chave
    bool malformado_ = false;
};

// Lê o arquivo `caminho` (nome na pasta: `nome`) pelo leiaute e devolve a tabela,
// mesmo malformada; os problemas de moldura vão para `problemas`. Falha com
// ErroArquivo só quando o arquivo não se abre.
std::unique_ptr<Tabela> lerTabela(const QString& caminho, const QString& nome,
                                  const LeiauteArquivo& leiaute,
                                  std::vector<ProblemaLeitura>& problemas);
// O mesmo a partir dos bytes do arquivo, já lidos.
std::unique_ptr<Tabela> lerTabela(QByteArray bytes, const QString& nome,
                                  const LeiauteArquivo& leiaute,
                                  std::vector<ProblemaLeitura>& problemas);

} // namespace tceal::conferencia
