/*
 * Lays a report out on any paged paint device: a title on every page, a ruled label for each
 * group, which starts a new page, a subgroup header kept with its items when they fit, and
 * label/value rows that wrap. desenharRelatorio drives the private Desenho class, which holds the
 * painter, the current vertical position y_ and the page body top topo_. Every band is first
 * measured with desenhar=false, which returns its height without moving y_, and then drawn with
 * desenhar=true, which advances y_. gravarRelatorio sets up a PDF writer and rethrows a drawing
 * failure with the file path in the message.
 */
#include "relatorio/Relatorio.h"

#include "core/Erros.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace tceal {

namespace {

// Desenho reads this back through the device's logical DPI, so on the PDF one millimetre is
// 300/25.4 ≈ 11.81 device units.
constexpr int kResolucao = 300; // pontos por polegada do PDF
constexpr double kMargemMm = 6.35;

// Quebras "\r" (e "\r\n") dos textos viram quebras de linha.
QString comQuebras(QString texto) {
    // CRLF must be replaced before a lone CR; in the other order "a\r\nb" would become "a\n\nb",
    // with an extra blank line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QFont fonte(int pontos, bool negrito) {
    // The sans-serif style hint lets font matching fall back to another sans font where this
    // family is not installed.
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
    Desenho(const Relatorio& r, QPagedPaintDevice& dispositivo, QPainter& p)
        : r_(r), escritor_(dispositivo), p_(p), largura_(dispositivo.width()),
          altura_(dispositivo.height()), pontosPorMm_(dispositivo.logicalDpiY() / 25.4) {
        // Breaks inside a word when it is wider than its column, so long unbroken values still
        // stay inside the page. Measuring and drawing use this same option, so measured heights
        // match drawn ones.
        opcao_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        opcao_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void novaPagina() {
        // The device already starts on a page, so the first call only sets up the header; calling
        // newPage here would leave a blank first page.
        if (paginas_ > 0)
            escritor_.newPage();
        ++paginas_;
        y_ = 0;
        // Cabeçalho de página: o título.
        y_ += texto(QRectF(0, y_, largura_, altura_), r_.titulo, fonte(20, true), Qt::black, true);
        y_ += mm(4);
        topo_ = y_;
    }

    // Garante a altura h na página corrente (nova página quando falta espaço).
    void reservar(qreal h) {
        // The y_ > topo_ test keeps a band taller than a whole page on a page that is still empty,
        // which avoids emitting a page with only the title; the band then runs past the bottom.
        if (y_ + h > altura_ && y_ > topo_)
            novaPagina();
    }
    // Grupo mantido junto: nova página quando não cabe aqui mas cabe numa página vazia.
    void manterJunto(qreal h, qreal minimo) {
        // Example: a subgroup of 300 mm on a 270 mm body never fits an empty page, so this falls
        // through to reservar(minimo), which only requires the header and the first item to fit.
        if (y_ + h > altura_ && topo_ + h <= altura_)
            novaPagina();
        else
            reservar(minimo);
    }

    // Height is 1.5 mm above the label, the label text and 1.5 mm below, with the solid rule at
    // 0.5 mm.
    qreal grupo(const QString& valor, bool desenhar) {
        const qreal h0 = mm(1.5);
        if (desenhar)
            linha(y_ + mm(0.5), Qt::SolidLine);
        const qreal h =
            texto(QRectF(0, y_ + h0, largura_, altura_), r_.rotuloGrupo + comQuebras(valor),
                  fonte(8, true), Qt::black, desenhar);
        return avancar(h0 + h + mm(1.5), desenhar);
    }

    qreal subgrupo(const QString& valor, bool desenhar) {
        const qreal h =
            texto(QRectF(0, y_ + mm(1), largura_, altura_), r_.rotuloSubgrupo + comQuebras(valor),
                  fonte(8, true), Qt::black, desenhar);
        return avancar(mm(1) + h + mm(1), desenhar);
    }

    // Rows are placed at offset h from the band top. Example: two one-line rows of height L give
    // 1.5 mm + L + 0.8 mm + L + 1 mm.
    qreal detalhe(const ItemRelatorio& a, bool desenhar) {
        if (desenhar)
            linha(y_ + mm(0.5), Qt::DotLine);
        qreal h = mm(1.5);
        for (qsizetype i = 0; i < a.linhas.size(); ++i) {
            if (i > 0)
                h += mm(0.8);
            const LinhaRotulada& l = a.linhas[i];
            h += rotulado(h, l.rotulo, l.texto, l.cor, desenhar);
        }
        return avancar(h + mm(1), desenhar);
    }

    // Needs at least 2 mm for the rule. The closing text is then measured without drawing and
    // reserved together with its 1.5 mm gap, so it moves to a new page whole. y_ is not advanced
    // after it, so this must be the last band.
    void fecho() {
        reservar(mm(2));
        y_ += mm(1);
        linha(y_, Qt::SolidLine);
        if (r_.fechamento.isEmpty())
            return;
        const QString t = comQuebras(r_.fechamento);
        const qreal h = texto(QRectF(0, 0, largura_, altura_), t, fonte(8, true), Qt::black, false);
        reservar(mm(1.5) + h);
        texto(QRectF(0, y_ + mm(1.5), largura_, altura_), t, fonte(8, true), Qt::black, true);
    }

    qreal y() const { return y_; }
    // Converts using the vertical DPI; the same factor is also used for horizontal lengths such as
    // the label column.
    qreal mm(double v) const { return v * pontosPorMm_; }

private:
    // Rótulo na coluna da esquerda e valor, com quebra de linha, à direita.
    qreal rotulado(qreal dy, const QString& rotulo, const QString& valor, const QColor& cor,
                   bool desenhar) {
        // Fixed 18 mm label column; the value gets the rest of the width.
        const qreal coluna = mm(18);
        const qreal hr =
            texto(QRectF(0, y_ + dy, coluna, altura_), rotulo, fonte(8, true), cor, desenhar);
        const qreal hv = texto(QRectF(coluna, y_ + dy, largura_ - coluna, altura_),
                               comQuebras(valor), fonte(8, false), cor, desenhar);
        // The row is as tall as its taller column, so the next row starts below both.
        return qMax(hr, hv);
    }

    qreal texto(const QRectF& r, const QString& t, const QFont& f, const QColor& cor,
                bool desenhar) {
        p_.setFont(f);
        // Measured with the same rectangle and option as the drawing; the altura_ height only
        // bounds the wrapping area.
        const QRectF medida = p_.boundingRect(r, t, opcao_);
        if (desenhar) {
            p_.setPen(cor);
            p_.drawText(r, t, opcao_);
        }
        // Never less than one line of the font, so an empty string still takes one line's height.
        return qMax(medida.height(), qreal(p_.fontMetrics().height()));
    }

    void linha(qreal y, Qt::PenStyle estilo) {
        QPen caneta(Qt::black);
        caneta.setWidthF(mm(0.25));
        caneta.setStyle(estilo);
        p_.setPen(caneta);
        p_.drawLine(QPointF(0, y), QPointF(largura_, y));
    }

    // Measuring calls leave y_ untouched, which lets one method serve both the measuring pass and
    // the drawing pass.
    qreal avancar(qreal h, bool desenhar) {
        if (desenhar)
            y_ += h;
        return h;
    }

    const Relatorio& r_;
    QPagedPaintDevice& escritor_;
    QPainter& p_;
    const qreal largura_, altura_, pontosPorMm_;
    QTextOption opcao_;
    int paginas_ = 0;
    qreal y_ = 0, topo_ = 0;
};

} // namespace

QPageLayout LeiauteRelatorio() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                       QPageLayout::Millimeter);
}

// Group and subgroup changes are detected only between neighbouring items, so items with equal
// values must be consecutive. Example: groups A, B, A produce three group pages.
void desenharRelatorio(const Relatorio& r, QPagedPaintDevice& dispositivo) {
    const QVector<ItemRelatorio>& v = r.itens;
    const QString falha = QStringLiteral("Não foi possível desenhar o relatório.");
    QPainter p;
    // A device that cannot be painted on is reported as ErroArquivo, as is a failing end() below.
    if (!p.begin(&dispositivo))
        throw ErroArquivo(falha);
    Desenho d(r, dispositivo, p);
    d.novaPagina();
    bool primeiro = true;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const ItemRelatorio& a = v[i];
        // Grupo externo: cada valor começa numa página nova.
        const bool novoGrupo = i == 0 || a.grupo != v[i - 1].grupo;
        if (novoGrupo) {
            // The first group reuses the page opened before the loop.
            if (!primeiro)
                d.novaPagina();
            primeiro = false;
            d.grupo(a.grupo, true);
        }
        // Grupo interno: o valor muda entre itens consecutivos.
        if (novoGrupo || a.subgrupo != v[i - 1].subgrupo) {
            // Measures the subgroup header plus every consecutive item with the same group and
            // subgroup. minimo is the header plus the first item, so a header is never left alone
            // at the bottom of a page.
            qreal h = d.subgrupo(a.subgrupo, false);
            const qreal minimo = h + d.detalhe(a, false);
            for (qsizetype j = i;
                 j < v.size() && v[j].grupo == a.grupo && v[j].subgrupo == a.subgrupo; ++j)
                h += d.detalhe(v[j], false);
            // Logo após o cabeçalho do grupo a página já é nova: não há o que manter.
            if (!novoGrupo)
                d.manterJunto(h, minimo);
            d.subgrupo(a.subgrupo, true);
        }
        // Each item then reserves its own height, so a long subgroup breaks between items and
        // never inside one.
        d.reservar(d.detalhe(a, false));
        d.detalhe(a, true);
    }
    // With no items the report still has one page with the title and the closing band.
    d.fecho();
    if (!p.end())
        throw ErroArquivo(falha);
}

void gravarRelatorio(const Relatorio& r, const QString& caminho) {
    const QString falha = QStringLiteral("Não foi possível gravar o relatório em \"") + caminho +
                          QStringLiteral("\".");
    QPdfWriter escritor(caminho);
    escritor.setResolution(kResolucao);
    escritor.setTitle(r.titulo);
    escritor.setCreator(QStringLiteral("tceal"));
    escritor.setPageLayout(LeiauteRelatorio());
    try {
        desenharRelatorio(r, escritor);
    } catch (const ErroArquivo&) {
        // The message from drawing is replaced by one that names the target path.
        throw ErroArquivo(falha);
    }
}

} // namespace tceal
