#include "core/GeraXML.h"

#include "core/Erros.h"
#include "core/Win1252.h"

#include <QFile>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tceal {

namespace {

QString motivo(int erro) {
    switch (erro) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("pasta inexistente");
    case EACCES:
    case EPERM:
        return QStringLiteral("acesso negado");
    case ENOSPC:
        return QStringLiteral("disco cheio");
#if defined(EDQUOT)
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
#endif
    case EROFS:
        return QStringLiteral("unidade somente para leitura");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case EFBIG:
        return QStringLiteral("arquivo maior que o limite permitido");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no dispositivo");
    default:
        return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

// Arquivo com um buffer grande próprio: os campos são copiados como bytes, sem
// passar por QString, e o sistema só é chamado a cada buffer cheio.
class Saida {
public:
    explicit Saida(const QString& caminho) : caminho_(caminho) { buffer_.reserve(kTamanho); }
    ~Saida() { fechar(); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    void abrir() {
        const QByteArray local = QFile::encodeName(caminho_);
        fd_ = ::open(local.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(caminho_, motivo(errno)));
    }

    void escrever(const char* p, size_t n) {
        if (buffer_.size() + n > kTamanho) {
            descarregar();
            if (n > kTamanho) {
                gravar(p, n);
                return;
            }
        }
        buffer_.insert(buffer_.end(), p, p + n);
    }
    void escrever(QByteArrayView b) { escrever(b.data(), size_t(b.size())); }

    // Texto de um valor: só "&", "<" e ">" precisam de escape.
    void escreverValor(QByteArrayView v) {
        const char* inicio = v.data();
        const char* const fimValor = inicio + v.size();
        for (const char* p = inicio; p < fimValor; ++p) {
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

    void descarregar() {
        if (!buffer_.empty()) {
            gravar(buffer_.data(), buffer_.size());
            buffer_.clear();
        }
    }

    void fecharComErro() {
        if (fd_ >= 0) {
            const int erro = ::close(fd_);
            fd_ = -1;
            if (erro != 0)
                throw ErroArquivo(QStringLiteral("Não foi possível gravar no arquivo %1: %2")
                                      .arg(caminho_, motivo(errno)));
        }
    }

    // Fecha sem relatar falhas (caminho de erro ou de cancelamento).
    void fechar() noexcept {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    static constexpr size_t kTamanho = size_t(1) << 20;

    void gravar(const char* p, size_t n) {
        while (n > 0) {
            const ssize_t r = ::write(fd_, p, n);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                throw ErroArquivo(QStringLiteral("Não foi possível gravar no arquivo %1: %2")
                                      .arg(caminho_, motivo(errno)));
            }
            p += r;
            n -= size_t(r);
        }
    }

    QString caminho_;
    int fd_ = -1;
    std::vector<char> buffer_;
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
                         const bool& cancelado, const std::function<void()>& aCadaRegistro) {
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
        if (aCadaRegistro)
            aCadaRegistro();
        if (cancelado)
            return Resultado::Cancelado;
        const qsizetype pos = conjunto.posicao();
        saida.escrever(abreRegistro);
        for (qsizetype c = 0; c < qsizetype(marcas.size()); ++c) {
            if (cancelado)
                return Resultado::Cancelado;
            const Marcas& m = marcas[size_t(c)];
            saida.escrever(m.abre);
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

bool GeraXML(const QString& pasta, QString& nome, ConjuntoRegistros& conjunto, Mensagens& mensagens,
             const bool& cancelado, const std::function<void()>& aCadaRegistro) {
    if (cancelado)
        return false;
    const QString caminho = pasta + nome;
    // só estas duas grafias saem do nome do elemento
    nome.remove(QStringLiteral(".xml"), Qt::CaseSensitive);
    nome.remove(QStringLiteral(".XML"), Qt::CaseSensitive);
    QString erro;
    try {
        Saida saida(caminho);
        saida.abrir();
        const Resultado r =
            gravarConjunto(saida, paraWin1252(nome), conjunto, cancelado, aCadaRegistro);
        if (r == Resultado::Cancelado) {
            // o arquivo fica incompleto, com o que já havia sido gravado
            try {
                saida.descarregar();
            } catch (const Erro&) {
            }
            return false;
        }
        saida.descarregar();
        saida.fecharComErro();
        return true;
    } catch (const std::exception& e) {
        erro = TextoDoErro(e);
    }
    mensagens.mostrar(kTituloAplicacao, Icone::Nenhum,
                      QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + nome +
                          QStringLiteral("!\rErro: ") + erro +
                          QStringLiteral("\rArquivo será ignorado!"));
    return false;
}

} // namespace tceal
