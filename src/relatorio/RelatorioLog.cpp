#include "relatorio/RelatorioLog.h"

#include "core/Erros.h"
#include "gerador/LogValidacao.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <QVector>

namespace tceal {

namespace {

constexpr int kResolucao = 300; // pontos por polegada do PDF
constexpr double kMargemMm = 6.35;

struct Achado {
    QString arquivo, tipo, problema, correcao;
};

// Quebras "\r" (e "\r\n") dos textos viram quebras de linha.
QString comQuebras(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QFont fonte(int pontos, bool negrito) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// Desenha as faixas do relatório; cada faixa mede-se antes para decidir a quebra de página.
class Desenho {
public:
    // Medidas em milímetros convertidas pela resolução do dispositivo: a mesma
    // página no PDF, na prévia e na impressora.
    Desenho(QPagedPaintDevice& dispositivo, QPainter& p)
        : escritor_(dispositivo), p_(p), largura_(dispositivo.width()),
          altura_(dispositivo.height()), pontosPorMm_(dispositivo.logicalDpiY() / 25.4) {
        opcao_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        opcao_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void novaPagina() {
        if (paginas_ > 0)
            escritor_.newPage();
        ++paginas_;
        y_ = 0;
        // Cabeçalho de página: o título.
        y_ += texto(QRectF(0, y_, largura_, altura_), kTituloRelatorioLog, fonte(20, true),
                    Qt::black, true);
        y_ += mm(4);
        topo_ = y_;
    }

    // Garante a altura h na página corrente (nova página quando falta espaço).
    void reservar(qreal h) {
        if (y_ + h > altura_ && y_ > topo_)
            novaPagina();
    }
    // Grupo mantido junto: nova página quando não cabe aqui mas cabe numa página vazia.
    void manterJunto(qreal h, qreal minimo) {
        if (y_ + h > altura_ && topo_ + h <= altura_)
            novaPagina();
        else
            reservar(minimo);
    }

    qreal arquivo(const QString& valor, bool desenhar) {
        const qreal h0 = mm(1.5);
        if (desenhar)
            linha(y_ + mm(0.5), Qt::SolidLine);
        const qreal h = texto(QRectF(0, y_ + h0, largura_, altura_),
                              QStringLiteral("Arquivo: ") + comQuebras(valor), fonte(8, true),
                              Qt::black, desenhar);
        return avancar(h0 + h + mm(1.5), desenhar);
    }

    qreal tipo(const QString& valor, bool desenhar) {
        const qreal h = texto(QRectF(0, y_ + mm(1), largura_, altura_),
                              QStringLiteral("Tipo de Erro: ") + comQuebras(valor), fonte(8, true),
                              Qt::black, desenhar);
        return avancar(mm(1) + h + mm(1), desenhar);
    }

    qreal detalhe(const Achado& a, bool desenhar) {
        if (desenhar)
            linha(y_ + mm(0.5), Qt::DotLine);
        qreal h = mm(1.5);
        h += rotulado(h, QStringLiteral("Problema"), a.problema, QColor(Qt::red), desenhar);
        h += mm(0.8);
        h += rotulado(h, QStringLiteral("Solução"), a.correcao, QColor(Qt::blue), desenhar);
        return avancar(h + mm(1), desenhar);
    }

    void fecho() {
        reservar(mm(2));
        y_ += mm(1);
        linha(y_, Qt::SolidLine);
    }

    qreal y() const { return y_; }
    qreal mm(double v) const { return v * pontosPorMm_; }

private:
    // Rótulo na coluna da esquerda e valor, com quebra de linha, à direita.
    qreal rotulado(qreal dy, const QString& rotulo, const QString& valor, const QColor& cor,
                   bool desenhar) {
        const qreal coluna = mm(18);
        const qreal hr =
            texto(QRectF(0, y_ + dy, coluna, altura_), rotulo, fonte(8, true), cor, desenhar);
        const qreal hv = texto(QRectF(coluna, y_ + dy, largura_ - coluna, altura_),
                               comQuebras(valor), fonte(8, false), cor, desenhar);
        return qMax(hr, hv);
    }

    qreal texto(const QRectF& r, const QString& t, const QFont& f, const QColor& cor,
                bool desenhar) {
        p_.setFont(f);
        const QRectF medida = p_.boundingRect(r, t, opcao_);
        if (desenhar) {
            p_.setPen(cor);
            p_.drawText(r, t, opcao_);
        }
        return qMax(medida.height(), qreal(p_.fontMetrics().height()));
    }

    void linha(qreal y, Qt::PenStyle estilo) {
        QPen caneta(Qt::black);
        caneta.setWidthF(mm(0.25));
        caneta.setStyle(estilo);
        p_.setPen(caneta);
        p_.drawLine(QPointF(0, y), QPointF(largura_, y));
    }

    qreal avancar(qreal h, bool desenhar) {
        if (desenhar)
            y_ += h;
        return h;
    }

    QPagedPaintDevice& escritor_;
    QPainter& p_;
    const qreal largura_, altura_, pontosPorMm_;
    QTextOption opcao_;
    int paginas_ = 0;
    qreal y_ = 0, topo_ = 0;
};

QVector<Achado> achados(const LogValidacao& log) {
    QVector<Achado> v;
    for (qsizetype i = 0; i < log.quantidade(); ++i)
        v.append({log.campo(i, "ARQUIVO"), log.campo(i, "TIPOERRO"), log.campo(i, "PROBLEMA"),
                  log.campo(i, "CORRECAO")});
    return v;
}

} // namespace

QPageLayout LeiauteRelatorioLog() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                       QPageLayout::Millimeter);
}

void desenharRelatorioLog(const LogValidacao& log, QPagedPaintDevice& dispositivo) {
    const QVector<Achado> v = achados(log);
    QPainter p;
    if (!p.begin(&dispositivo))
        throw ErroArquivo(QStringLiteral("Não foi possível desenhar o relatório do log."));
    Desenho d(dispositivo, p);
    d.novaPagina();
    bool primeiro = true;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const Achado& a = v[i];
        // Grupo externo: cada arquivo começa numa página nova.
        const bool novoArquivo = i == 0 || a.arquivo != v[i - 1].arquivo;
        if (novoArquivo) {
            if (!primeiro)
                d.novaPagina();
            primeiro = false;
            d.arquivo(a.arquivo, true);
        }
        // Grupo interno: a classe muda entre achados consecutivos.
        if (novoArquivo || a.tipo != v[i - 1].tipo) {
            qreal h = d.tipo(a.tipo, false);
            const qreal minimo = h + d.detalhe(a, false);
            for (qsizetype j = i; j < v.size() && v[j].arquivo == a.arquivo && v[j].tipo == a.tipo;
                 ++j)
                h += d.detalhe(v[j], false);
            // Logo após o cabeçalho do arquivo a página já é nova: não há o que manter.
            if (!novoArquivo)
                d.manterJunto(h, minimo);
            d.tipo(a.tipo, true);
        }
        d.reservar(d.detalhe(a, false));
        d.detalhe(a, true);
    }
    d.fecho();
    if (!p.end())
        throw ErroArquivo(QStringLiteral("Não foi possível desenhar o relatório do log."));
}

void gravarRelatorioLog(const LogValidacao& log, const QString& caminho) {
    const QString falha = QStringLiteral("Não foi possível gravar o relatório em \"") + caminho +
                          QStringLiteral("\".");
    QPdfWriter escritor(caminho);
    escritor.setResolution(kResolucao);
    escritor.setTitle(kTituloRelatorioLog);
    escritor.setCreator(QStringLiteral("tceal"));
    escritor.setPageLayout(LeiauteRelatorioLog());
    try {
        desenharRelatorioLog(log, escritor);
    } catch (const ErroArquivo&) {
        throw ErroArquivo(falha);
    }
}

} // namespace tceal
