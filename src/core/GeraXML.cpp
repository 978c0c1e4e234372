/*
 * Writes one record set as an XML file of Windows-1252 bytes under a Sicap root, with one element
 * per record and one child per field. GeraXML opens a Saida, gravarConjunto walks the records and
 * formats each field by its type, and confirmar makes the file final. Saida collects bytes in a 1
 * MiB buffer and passes them to GravacaoSegura only when the buffer is full or at confirmation.
 * Calls must run in the order abrir, then escrever, then confirmar. Cancellation or an exception
 * leaves the Saida unconfirmed.
 */
#include "core/GeraXML.h"

#include "core/Erros.h"
#include "core/GravacaoSegura.h"
#include "core/Win1252.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

namespace tceal {

namespace {

constexpr std::array<bool, 256> kEspecial = [] {
    std::array<bool, 256> t{};
    t['&'] = t['<'] = t['>'] = true;
    return t;
}();

// Arquivo com um buffer grande próprio: os campos são copiados como bytes, sem
// passar por QString, e o sistema só é chamado a cada buffer cheio. Só toma o
// nome final quando confirmado.
class Saida {
public:
    explicit Saida(const QString& caminho)
        : arquivo_(caminho), buffer_(std::make_unique_for_overwrite<char[]>(kTamanho)) {}

    void abrir() { arquivo_.abrir(); }

    // Chamada várias vezes por campo: só uma cópia, sem crescer contêiner.
    void escrever(const char* p, size_t n) {
        if (n == 0)
            return;
        // When a write would overflow, the buffer is emptied first. Example: with 1,048,000 bytes
        // used, a 1,000-byte write flushes those bytes, then copies the 1,000 into the empty
        // buffer. A block bigger than the whole buffer skips the copy and goes straight to the
        // file.
        if (usado_ + n > kTamanho) {
            descarregar();
            if (n > kTamanho) {
                arquivo_.escrever(p, n);
                return;
            }
        }
        std::memcpy(buffer_.get() + usado_, p, n);
        usado_ += n;
    }
    void escrever(QByteArrayView b) { escrever(b.data(), size_t(b.size())); }

    // Texto de um valor: só "&", "<" e ">" precisam de escape.
    void escreverValor(QByteArrayView v) {
        const char* inicio = v.data();
        const char* const fimValor = inicio + v.size();
        // Bytes between special characters are copied as one run rather than byte by byte, so a
        // value with no "&", "<" or ">" costs a single escrever call.
        for (const char* p = inicio; p < fimValor; ++p) {
            // quase todo byte passa direto: uma consulta à tabela por byte
            if (!kEspecial[static_cast<unsigned char>(*p)])
                continue;
            const char* troca = nullptr;
            switch (*p) {
            case '&':
                troca = "&amp;";
                break;
            case '<':
                troca = "&lt;";
                break;
            case '>':
                troca = "&gt;";
                break;
            default:
                continue;
            }
            escrever(inicio, size_t(p - inicio));
            escrever(troca, std::strlen(troca));
            inicio = p + 1;
        }
        escrever(inicio, size_t(fimValor - inicio));
    }

    // The flush must come before arquivo_.confirmar, or up to 1 MiB of buffered bytes would be
    // left out of the confirmed file.
    void confirmar() {
        descarregar();
        arquivo_.confirmar();
    }

private:
    static constexpr size_t kTamanho = size_t(1) << 20;

    void descarregar() {
        if (usado_ > 0) {
            arquivo_.escrever(buffer_.get(), usado_);
            usado_ = 0;
        }
    }

    GravacaoSegura arquivo_;
    std::unique_ptr<char[]> buffer_;
    size_t usado_ = 0;
};

// Nomes de campo já com as marcas prontas, para não montá-las a cada registro.
struct Marcas {
    QByteArray abre;
    QByteArray fecha;
    TipoCampo tipo;
};

void escreverData(Saida& saida, QDate data) {
    char texto[16];
    const int ano = data.year();
    const int mes = data.month();
    const int dia = data.day();
    // The bound of texto + 5 gives the year at most five characters. Month and day are written as
    // two digits each, so month 3 becomes "03".
    auto fim = std::to_chars(texto, texto + 5, ano).ptr;
    // anos de menos de quatro dígitos não ocorrem; formato yyyy-mm-dd
    *fim++ = '-';
    *fim++ = char('0' + mes / 10);
    *fim++ = char('0' + mes % 10);
    *fim++ = '-';
    *fim++ = char('0' + dia / 10);
    *fim++ = char('0' + dia % 10);
    saida.escrever(texto, size_t(fim - texto));
}

enum class Resultado { Completo, Cancelado };

Resultado gravarConjunto(Saida& saida, const QByteArray& elemento, ConjuntoRegistros& conjunto,
                         const Cancelamento& cancelamento,
                         const std::function<void()>& aCadaRegistro) {
    // Each field's opening and closing tags are built once, before the loop. Both record tags and
    // field tags end in CRLF.
    std::vector<Marcas> marcas;
    for (qsizetype i = 0; i < conjunto.quantidadeCampos(); ++i) {
        const QByteArray nome = paraWin1252(conjunto.campo(i).nome);
        marcas.push_back({'<' + nome + '>', "</" + nome + ">\r\n", conjunto.campo(i).tipo});
    }
    const QByteArray abreRegistro = '<' + elemento + ">\r\n";
    const QByteArray fechaRegistro = "</" + elemento + ">\r\n";

    saida.escrever("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Sicap>\r\n");
    conjunto.primeiro();
    for (; !conjunto.fim(); conjunto.proximo()) {
        // The per-record callback runs before the cancellation check, so it is also called for the
        // record at which cancellation is noticed.
        if (aCadaRegistro)
            aCadaRegistro();
        if (cancelamento.pedido())
            return Resultado::Cancelado;
        const qsizetype pos = conjunto.posicao();
        saida.escrever(abreRegistro);
        for (qsizetype c = 0; c < qsizetype(marcas.size()); ++c) {
            // Cancellation is also checked between fields, so a record with many fields can stop
            // partway through. The file is then left unconfirmed.
            if (cancelamento.pedido())
                return Resultado::Cancelado;
            const Marcas& m = marcas[size_t(c)];
            saida.escrever(m.abre);
            // A null field still writes its opening and closing tags, giving an empty element.
            if (!conjunto.nuloEm(pos, c)) {
                switch (m.tipo) {
                case TipoCampo::Texto:
                    saida.escreverValor(conjunto.bytesEm(pos, c));
                    break;
                case TipoCampo::Inteiro: {
                    char numero[16];
                    const auto r =
                        std::to_chars(numero, numero + sizeof numero, conjunto.inteiroEm(pos, c));
                    saida.escrever(numero, size_t(r.ptr - numero));
                    break;
                }
                case TipoCampo::Data:
                    escreverData(saida, conjunto.dataEm(pos, c));
                    break;
                }
            }
            saida.escrever(m.fecha);
        }
        saida.escrever(fechaRegistro);
    }
    saida.escrever("</Sicap>\r\n");
    return Resultado::Completo;
}

} // namespace

// Every occurrence of ".xml" or ".XML" is removed, not only a trailing one. Mixed case such as
// ".Xml" is kept.
QString NomeElemento(QString nomeArquivo) {
    // só estas duas grafias saem do nome do elemento
    nomeArquivo.remove(QStringLiteral(".xml"), Qt::CaseSensitive);
    nomeArquivo.remove(QStringLiteral(".XML"), Qt::CaseSensitive);
    return nomeArquivo;
}

GravacaoXML GeraXML(const QString& pasta, QString nome, ConjuntoRegistros& conjunto,
                    Mensagens& mensagens, const Cancelamento& cancelamento,
                    const std::function<void()>& aCadaRegistro) {
    // A cancellation requested before the call returns before any file is opened.
    if (cancelamento.pedido())
        return GravacaoXML::Cancelado;
    // The path is pasta and nome joined directly, so pasta must already end with a separator.
    const QString caminho = pasta + nome;
    nome = NomeElemento(std::move(nome));
    QString erro;
    try {
        Saida saida(caminho);
        saida.abrir();
        const Resultado r =
            gravarConjunto(saida, paraWin1252(nome), conjunto, cancelamento, aCadaRegistro);
        // cancelado, o temporário sai com a saída e nada fica com o nome do arquivo
        if (r == Resultado::Cancelado)
            return GravacaoXML::Cancelado;
        saida.confirmar();
        return GravacaoXML::Gravado;
    } catch (const std::exception& e) {
        erro = TextoDoErro(e);
    }
    // The message separates its lines with a lone CR ("\r").
    mensagens.mostrar(kTituloAplicacao, Icone::Nenhum,
                      QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + nome +
                          QStringLiteral("!\rErro: ") + erro +
                          QStringLiteral("\rArquivo será ignorado!"));
    return GravacaoXML::Falhou;
}

} // namespace tceal
