/*
 * Finds captions that do not show whole in their controls, and named sibling controls that lie
 * over each other, for the suite's failure messages. examina sends each widget, by its class, to a
 * measurer that works out the text rectangle the widget's style gives its text. The measurer
 * passes that rectangle to confere, which measures the text with QFontMetrics and appends a
 * TextoCortado when the width or height overflows. textosCortados walks the root and every
 * descendant; controlesSobrepostos compares each pair of named, shown children under every parent.
 * caminho names the widgets in both kinds of finding, and each descreve turns its list into one
 * line per finding.
 */
#include "support/caption_check.h"

#include "common/ui/aplicacao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace tavelo::test {

namespace {

// Climbs parents up to and including raiz, or to the top window when raiz is not an ancestor. An
// unnamed widget appears by its class name, so a button "ok" in an unnamed QFrame in form "f"
// gives "f/QFrame/ok".
QString caminho(const QWidget* w, const QWidget* raiz) {
  QStringList partes;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    partes.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                             : p->objectName());
    if (p == raiz) break;
  }
  return partes.join(QLatin1Char('/'));
}

// Whether texto, drawn with flags in area, shows whole. A text that does not
// fit one line may break at blanks, and one that still does not fit may be
// drawn smaller, down to the smallest size: the suite's style does both.
void confere(QList<TextoCortado>& saida, const QString& controle, const QString& texto, QFont fonte,
             const QRect& area, int flags, bool quebra, bool reduz) {
  // A blank text has nothing that can be cut.
  if (texto.trimmed().isEmpty()) return;
  // The text is first measured at its own size with shrinking off, so the recursion ends after one
  // level. Only when that fails is it measured again at kMenorFonte, and only that second result
  // is reported.
  if (reduz && fonte.pointSize() > kMenorFonte) {
    QList<TextoCortado> tamanhoProprio;
    confere(tamanhoProprio, controle, texto, fonte, area, flags, quebra, false);
    if (!tamanhoProprio.isEmpty()) fonte.setPointSize(kMenorFonte);
  }
  const QFontMetrics fm(fonte);
  // With no width limit and wrapping stripped, ocupa is the width of the text laid out on one
  // line.
  QRect ocupa = fm.boundingRect(QRect(0, 0, 100000, 100000), flags & ~Qt::TextWordWrap, texto);
  // Wrapping is measured only when one line is too wide and breaking is allowed. A single word
  // wider than the area still leaves ocupa too wide.
  if (ocupa.width() > area.width() && quebra)
    ocupa = fm.boundingRect(QRect(0, 0, area.width(), 100000), flags | Qt::TextWordWrap, texto);
  // Lines are spaced by the line spacing; the last needs only the glyphs' height.
  const int linhas = std::max(1, qRound(double(ocupa.height()) / fm.lineSpacing()));
  // For example, a lineSpacing of 16, a height of 15 and an ocupa height of 48 give 3 lines, so
  // 2*16+15 = 47 px.
  const int altura = (linhas - 1) * fm.lineSpacing() + fm.height();
  // Width is checked before height, so one text gives at most one entry. A height entry records
  // the width and point size it was measured at.
  if (ocupa.width() > area.width())
    saida.append({controle, texto, ocupa.width(), area.width(), QStringLiteral("largura")});
  else if (altura > area.height())
    saida.append(
        {controle, texto, altura, area.height(),
         QStringLiteral("altura, em %1 px de largura, %2 pt").arg(area.width()).arg(fonte.pointSizeF())});
}

// "&&" is parked as \x01 so that a literal ampersand survives the removal of single ones: "Save &&
// &Quit" becomes "Save & Quit".
QString semMnemonico(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

void botao(QList<TextoCortado>& saida, const QAbstractButton* b, const QString& nome) {
  if (b->text().isEmpty()) return;
  const QStyle* estilo = b->style();
  // The option is filled as the widget's own painting would fill it, so the style returns the same
  // contents rectangle.
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QRect area;
  int flags = Qt::TextShowMnemonic;
  if (qobject_cast<const QPushButton*>(b)) {
    area = estilo->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    // The icon shares the contents rectangle: its width plus a 4 px gap is taken off the text's
    // width.
    if (!b->icon().isNull()) area.setWidth(area.width() - b->iconSize().width() - 4);
    flags |= Qt::AlignCenter;
  } else if (qobject_cast<const QCheckBox*>(b)) {
    area = estilo->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    flags |= Qt::AlignLeft | Qt::AlignVCenter;
  } else if (qobject_cast<const QRadioButton*>(b)) {
    area = estilo->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    flags |= Qt::AlignLeft | Qt::AlignVCenter;
  } else if (const auto* t = qobject_cast<const QToolButton*>(b)) {
    // An icon-only tool button with an icon shows no text. Without an icon, its text is measured.
    if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return;
    area = b->rect().adjusted(3, 3, -3, -3);
    if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
      area.setWidth(area.width() - b->iconSize().width() - 4);
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
      area.setHeight(area.height() - b->iconSize().height());
    flags |= Qt::AlignCenter;
  } else {
    // Buttons of any other class are not measured.
    return;
  }
  confere(saida, nome, b->text(), b->font(), area, flags, quebraLegendas(estilo), quebraLegendas(estilo));
}

void rotulo(QList<TextoCortado>& saida, const QLabel* l, const QString& nome) {
  // A label showing a pixmap draws no text.
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  const bool rico =
      l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  // Rich text is measured as the plain text its HTML shows.
  const QString texto = rico ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
  const int m = l->margin();
  // The label's margin is taken off every side of its contents.
  const QRect area = l->contentsRect().adjusted(m, m, -m, -m);
  // A label shows "&" as the underline of its access key.
  int flags = int(l->alignment()) | Qt::TextExpandTabs | (rico ? 0 : Qt::TextShowMnemonic);
  if (l->wordWrap()) flags |= Qt::TextWordWrap;
  // Plain text is drawn by the style, which may break it; rich text only when the label wraps.
  const bool doEstilo = !rico && quebraLegendas(l->style());
  confere(saida, nome, texto, l->font(), area, flags, l->wordWrap() || doEstilo, doEstilo);
}

void moldura(QList<TextoCortado>& saida, const QGroupBox* g, const QString& nome) {
  if (g->title().isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.text = g->title();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  const int largura = QFontMetrics(g->font()).horizontalAdvance(semMnemonico(g->title()));
  // The title sits on the frame's top line; it must end before the frame's right side.
  const int cabe = g->width() - titulo.left() - 2;
  if (largura > cabe) saida.append({nome, g->title(), largura, cabe, QStringLiteral("largura")});
}

void caixa(QList<TextoCortado>& saida, const QLineEdit* e, const QString& nome) {
  // Other echo modes do not show the text itself.
  if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
  QStyleOptionFrame opt;
  opt.initFrom(e);
  // The frame width is set so the style takes the frame off the contents rectangle.
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins mt = e->textMargins();
  area = area.marginsRemoved(mt).adjusted(2, 1, -2, -1);  // the line edit's own inner margins
  // A line edit neither wraps nor shrinks its text.
  confere(saida, nome, e->text(), e->font(), area, Qt::AlignLeft | Qt::AlignVCenter, false, false);
}

void lista(QList<TextoCortado>& saida, const QComboBox* c, const QString& nome) {
  if (c->currentText().isEmpty()) return;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.frame = c->hasFrame();
  opt.currentText = c->currentText();
  // The edit field excludes the arrow button.
  const QRect area = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  confere(saida, nome, c->currentText(), c->font(), area, Qt::AlignLeft | Qt::AlignVCenter, false, false);
}

void cabecalho(QList<TextoCortado>& saida, const QHeaderView* h, const QString& nome) {
  if (!h->model() || h->isHidden()) return;
  const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  const int secoes = h->count();
  for (int i = 0; i < secoes; ++i) {
    if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
    const QString texto = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
    const QVariant f = h->model()->headerData(i, h->orientation(), Qt::FontRole);
    const QFont fonte = f.canConvert<QFont>() ? f.value<QFont>() : h->font();
    // A horizontal section gets its own size less a margin at each end and the full header height;
    // a vertical section gets the reverse.
    const QRect area = h->orientation() == Qt::Horizontal
                           ? QRect(0, 0, h->sectionSize(i) - 2 * margem, h->height())
                           : QRect(0, 0, h->width() - 2 * margem, h->sectionSize(i));
    // The header elides what does not fit before the style sees it.
    confere(saida, QStringLiteral("%1[%2]").arg(nome).arg(i), texto, fonte, area, Qt::AlignCenter, false,
            false);
  }
}

void celulas(QList<TextoCortado>& saida, const QTableView* v, const QString& nome) {
  const QAbstractItemModel* m = v->model();
  if (!m) return;
  const auto* delegado = qobject_cast<const QStyledItemDelegate*>(v->itemDelegate());
  // The inset on each side is the focus frame margin plus one pixel.
  const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  // At most 200 rows are checked, which bounds the cost on large models.
  const int linhas = std::min(m->rowCount(), 200);
  for (int r = 0; r < linhas; ++r) {
    if (v->isRowHidden(r)) continue;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (v->isColumnHidden(c) || v->columnWidth(c) <= 0) continue;
      const QModelIndex i = m->index(r, c);
      const QVariant valor = i.data(Qt::DisplayRole);
      // Cells with no display data, and cells with a decoration, are skipped.
      if (!valor.isValid() || !i.data(Qt::DecorationRole).isNull()) continue;
      // The delegate's displayText gives numbers and dates as the cell shows them.
      const QString texto = delegado ? delegado->displayText(valor, v->locale()) : valor.toString();
      const QVariant f = i.data(Qt::FontRole);
      const QFont fonte = f.canConvert<QFont>() ? f.value<QFont>() : v->font();
      const int largura =
          v->columnSpan(r, c) > 1 ? v->columnWidth(c) * v->columnSpan(r, c) : v->columnWidth(c);
      // The grid line takes the cell's last pixel.
      const int linha = v->showGrid() ? 1 : 0;
      // For example, a 100 px column with the grid shown and a margin of 3 leaves 100 - 1 - 6 = 93
      // px.
      const QRect area(0, 0, largura - linha - 2 * margem, v->rowHeight(r) - linha);
      confere(saida, QStringLiteral("%1(%2,%3)").arg(nome).arg(r).arg(c), texto, fonte, area,
              Qt::AlignLeft | Qt::AlignVCenter, v->wordWrap(), quebraLegendas(v->style()));
    }
  }
}

void examina(QList<TextoCortado>& saida, const QWidget* w, const QWidget* raiz) {
  // Zero-sized widgets are skipped, but hidden widgets that have a size are still checked.
  if (w->width() <= 0 || w->height() <= 0) return;
  const QString nome = caminho(w, raiz);
  // The first class that matches wins, so a combo box is never measured as a button. Widgets of
  // other classes give no entries.
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    botao(saida, b, nome);
  else if (const auto* l = qobject_cast<const QLabel*>(w))
    rotulo(saida, l, nome);
  else if (const auto* g = qobject_cast<const QGroupBox*>(w))
    moldura(saida, g, nome);
  else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    // A combo box's own edit is measured as the combo box.
    if (!qobject_cast<const QComboBox*>(w->parentWidget())) caixa(saida, e, nome);
  } else if (const auto* c = qobject_cast<const QComboBox*>(w))
    lista(saida, c, nome);
  else if (const auto* h = qobject_cast<const QHeaderView*>(w))
    cabecalho(saida, h, nome);
  else if (const auto* t = qobject_cast<const QTableView*>(w))
    celulas(saida, t, nome);
}

}  // namespace

QList<TextoCortado> textosCortados(const QWidget* raiz) {
  QList<TextoCortado> saida;
  if (!raiz) return saida;
  // The root is checked first, then every descendant at any depth, since findChildren searches
  // recursively.
  examina(saida, raiz, raiz);
  for (const QWidget* w : raiz->findChildren<QWidget*>()) examina(saida, w, raiz);
  return saida;
}

QList<Sobreposicao> controlesSobrepostos(const QWidget* raiz, const QList<ParDesenhado>& desenhados) {
  QList<Sobreposicao> saida;
  if (!raiz) return saida;
  // Children whose names start with "qt_" are the toolkit's own, not the form's.
  const auto nomeado = [](const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
  };
  // A pair the design means matches in either order.
  const auto desenhado = [&](const QString& a, const QString& b) {
    for (const ParDesenhado& p : desenhados)
      if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
  };
  // Every widget, the root included, is a possible parent.
  QList<const QWidget*> pais{raiz};
  for (const QWidget* w : raiz->findChildren<QWidget*>()) pais << w;
  for (const QWidget* pai : pais) {
    // A hidden parent's children are not on screen, but the root is checked even when it is not
    // shown.
    if (!pai->isVisibleTo(raiz) && pai != raiz) continue;
    QList<const QWidget*> filhos;
    for (const QObject* o : pai->children()) {
      const auto* w = qobject_cast<const QWidget*>(o);
      // Separate windows are not on the form, so they cannot cover its controls.
      if (w && !w->isWindow() && nomeado(w) && w->isVisibleTo(raiz)) filhos << w;
    }
    // j starts past i, so each unordered pair is compared once.
    for (qsizetype i = 0; i < filhos.size(); ++i) {
      for (qsizetype j = i + 1; j < filhos.size(); ++j) {
        const QWidget* a = filhos[i];
        const QWidget* b = filhos[j];
        // What lies outside the parent is not seen; a pixel shared is the rounding of a design's twips.
        const QRect comum = a->geometry().intersected(b->geometry()).intersected(pai->rect());
        // Both sides must exceed one pixel, so an overlap of 2x1 is ignored.
        if (comum.width() <= 1 || comum.height() <= 1) continue;
        if (desenhado(a->objectName(), b->objectName())) continue;
        saida.append(
            {caminho(a, raiz), caminho(b, raiz), QRect(pai->mapTo(raiz, comum.topLeft()), comum.size())});
      }
    }
  }
  return saida;
}

QString descreve(const QList<Sobreposicao>& sobrepostos) {
  QStringList linhas;
  for (const Sobreposicao& s : sobrepostos)
    linhas << QStringLiteral("%1 e %2 se sobrepõem em %3x%4 px em (%5, %6)")
                  .arg(s.a, s.b)
                  .arg(s.onde.width())
                  .arg(s.onde.height())
                  .arg(s.onde.x())
                  .arg(s.onde.y());
  return linhas.join(QLatin1Char('\n'));
}

// Each line gives the path, the quoted text, the pixels it needs in the measure ("largura", or
// "altura" with its width and size) and the pixels it has.
QString descreve(const QList<TextoCortado>& cortados) {
  QStringList linhas;
  for (const TextoCortado& c : cortados)
    linhas << QStringLiteral("%1: \"%2\" precisa de %3 px de %4, tem %5")
                  .arg(c.controle, c.texto)
                  .arg(c.precisa)
                  .arg(c.medida)
                  .arg(c.cabe);
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace tavelo::test
