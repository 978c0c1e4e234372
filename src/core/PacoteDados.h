#pragma once
// Pacotes de dados XML dos conjuntos de registros da suíte (DATAPACKET): o
// arquivo de log, as tabelas de vínculo do tribunal, as metas da LDO e a cópia
// de trabalho do balancete da receita.
//
// Os valores ficam nas formas de texto da suíte: números com vírgula decimal
// ("1500,5"), datas "dd/mm/yyyy", data e hora "dd/mm/yyyy hh:mm:ss". No arquivo
// eles têm a forma do pacote ("1500.5", "20120305", "20120305T10:20:30000").

#include "core/ConjuntoRegistros.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tceal {

struct CampoPacote {
    QString nome;                            // attrname
    QString tipo = QStringLiteral("string"); // fieldtype: string, r8, fixed, i4, date...
    int largura = 0;                         // WIDTH; 0 não grava
    int decimais = 0;                        // DECIMALS; 0 não grava
};

struct PacoteDados {
    QList<CampoPacote> campos;
    // Uma lista por linha, na ordem dos campos. QString nula: atributo ausente
    // (campo nulo); lida, vale texto vazio.
    QList<QStringList> linhas;

    // Sem distinguir maiúsculas; -1 quando o pacote não tem o campo.
    qsizetype indiceCampo(QStringView nome) const;
    // Valor de uma linha pelo nome do campo; falha com Erro quando o pacote não
    // declara o campo.
    QString valor(qsizetype linha, QStringView campo) const;

    // Lê o arquivo; falha com ErroArquivo cujo texto nomeia o arquivo e o defeito.
    static PacoteDados carregar(const QString& caminho);
    // Lê um pacote em memória; `origem` nomeia o arquivo nas mensagens.
    static PacoteDados deXml(const QByteArray& xml, const QString& origem);

    // XML em UTF-8. Falha com ErroConversao quando um valor não serve ao tipo.
    QByteArray paraXml() const;
    // Grava por cima de um arquivo existente só quando tudo foi escrito (arquivo
    // temporário na mesma pasta, depois renomeado). Falha com ErroArquivo.
    void salvar(const QString& caminho) const;

    // Cópia de um conjunto de registros na ordem em que ele é percorrido: texto vira
    // "string" com a largura do campo, inteiro "i4", data "date".
    static PacoteDados deConjunto(const ConjuntoRegistros& conjunto);
    // Esvazia o conjunto e inclui uma linha por linha do pacote, nos campos de mesmo
    // nome (sem distinguir maiúsculas); campos ausentes ficam nulos.
    void paraConjunto(ConjuntoRegistros& conjunto) const;
};

} // namespace tceal
