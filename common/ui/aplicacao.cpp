#include "common/ui/aplicacao.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTranslator>

#include "common/ui/instalacao.h"
#include "common/util/fim_da_sessao.h"
#include "common/util/handler_gate.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace tavelo {

namespace {

// Draws every item text as the base style does, but breaks a text that is
// wider than its rectangle at blanks: a narrow button shows its caption on two
// lines rather than both ends cut.
class EstiloQuebraLinhas : public QProxyStyle {
 public:
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole textRole) const override {
    if (!(flags & Qt::TextWordWrap) && !(flags & Qt::TextSingleLine) && !text.isEmpty() &&
        painter->fontMetrics().boundingRect(rect, flags, text).width() > rect.width())
      flags |= Qt::TextWordWrap;
    // What still does not fit is drawn smaller, as the forms fit their texts.
    const QFont fonte = text.isEmpty() ? painter->font()
                                       : fonteQueCabe(painter->font(), text, rect.size(), flags, kMenorFonte);
    if (fonte == painter->font()) {
      QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
      return;
    }
    painter->save();
    painter->setFont(fonte);
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    painter->restore();
  }

  // A cell's text too wide for its column is drawn smaller, down to a floor,
  // rather than cut with an ellipsis: a grid's value must be read whole.
  void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(opcao);
    if (elemento == CE_ItemViewItem && item && !item->text.isEmpty()) {
      const QRect area = subElementRect(SE_ItemViewItemText, item, widget);
      const int margem = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
      const int flags = int(item->displayAlignment) |
                        (item->features & QStyleOptionViewItem::WrapText ? Qt::TextWordWrap : 0);
      const QFont fonte = fonteQueCabe(item->font, item->text,
                                       QSize(area.width() - 2 * margem, area.height()), flags, kMenorFonte);
      if (fonte != item->font) {
        QStyleOptionViewItem menor(*item);
        menor.font = fonte;
        menor.fontMetrics = QFontMetrics(fonte);
        QProxyStyle::drawControl(elemento, &menor, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(elemento, opcao, painter, widget);
  }
};

}  // namespace

bool carregaTraducaoQt(QApplication& app) {
  auto* traducao = new QTranslator(&app);
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), pasta)) {
    delete traducao;
    return false;
  }
  QApplication::installTranslator(traducao);
  return true;
}

QFont fonteTavelo() {
  // Liberation Sans has the widths of the font the forms were drawn with.
  QFont fonte(QStringLiteral("Liberation Sans"), 8);
  fonte.setStyleHint(QFont::SansSerif);
  return fonte;
}

QSize tamanhoTexto(const QFont& fonte, const QString& texto, const QSize& caixa, int flags) {
  const QFontMetrics fm(fonte);
  const QRect r = fm.boundingRect(QRect(QPoint(), caixa), flags, texto);
  // The last line needs its glyphs' height, not the spacing to a next line.
  const int linhas = std::max(1, int(std::lround(double(r.height()) / fm.lineSpacing())));
  return {r.width(), (linhas - 1) * fm.lineSpacing() + fm.height()};
}

QFont fonteQueCabe(QFont fonte, const QString& texto, const QSize& caixa, int flags, int minimo) {
  for (;;) {
    const QSize ocupa = tamanhoTexto(fonte, texto, caixa, flags);
    if ((ocupa.width() <= caixa.width() && ocupa.height() <= caixa.height()) || fonte.pointSize() <= minimo)
      return fonte;
    fonte.setPointSize(fonte.pointSize() - 1);
  }
}

QStyle* estiloTavelo() { return new EstiloQuebraLinhas; }

bool quebraLegendas(const QStyle* estilo) {
  return dynamic_cast<const EstiloQuebraLinhas*>(estilo) != nullptr;
}

namespace {

// The signals of the session's end, and the pair of sockets by which their
// handler (which may do next to nothing) wakes the event loop.
constexpr int kSinaisDoFim[] = {SIGTERM, SIGINT, SIGHUP};
int sinalDoFim[2] = {-1, -1};

void aoSinalDoFim(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(sinalDoFim[0], &c, 1);
}

}  // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

Aplicacao::~Aplicacao() {
  if (sinalDoFim[0] < 0) return;
  // Without its event loop the program can take the road no more: a signal
  // from here on ends it as it would any program.
  for (int s : kSinaisDoFim) std::signal(s, SIG_DFL);
  ::close(sinalDoFim[0]);
  ::close(sinalDoFim[1]);
  sinalDoFim[0] = sinalDoFim[1] = -1;
}

void Aplicacao::fechaNoFimDaSessao(std::function<void()> fecha) {
  fecha_ = std::move(fecha);
  if (sinalDoFim[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sinalDoFim) == 0) {
    auto* notificador = new QSocketNotifier(sinalDoFim[1], QSocketNotifier::Read, this);
    connect(notificador, &QSocketNotifier::activated, this, [this] {
      char c[16];
      [[maybe_unused]] const ssize_t n = ::read(sinalDoFim[1], c, sizeof c);
      fimDaSessao();
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinalDoFim;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : kSinaisDoFim) sigaction(s, &acao, nullptr);
  }
  if (pedido_) fimDaSessao();
}

bool Aplicacao::event(QEvent* event) {
  // The desktop's quit at a logout: the program's own close ends it, once it
  // has kept what it holds; Qt's would close its windows and end at once.
  if (event->type() == QEvent::Quit && fecha_) {
    fimDaSessao();
    event->accept();
    return true;
  }
  return QApplication::event(event);
}

void Aplicacao::fimDaSessao() {
  pedido_ = true;
  marcaFimDaSessao();
  // Nobody is left to read a box that only tells: the work it holds goes on
  // to the close. A notice holds nothing and goes too.
  for (QWidget* janela : topLevelWidgets()) {
    auto* caixa = qobject_cast<QMessageBox*>(janela);
    if (!caixa || !caixa->isVisible()) continue;
    if (caixa->property(kSoInforma).toBool())
      caixa->done(QMessageBox::Ok);
    else if (caixa->objectName() == QLatin1String("avisoTavelo"))
      caixa->close();
  }
  // One close waits at a time; a later end takes the road again (a close its
  // user kept, answering a question, leaves the program open until then).
  if (!fecha_ || agendado_) return;
  agendado_ = true;
  // From the event loop, through the program's gate: after the handler that
  // runs now and whatever waits before it, as a click on the close would.
  QTimer::singleShot(0, this, [this] {
    HandlerGate::program().run([this] {
      agendado_ = false;
      fecha_();
    });
  });
}

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
  HandlerGate& gate = HandlerGate::program();
  const QEvent::Type type = event->type();
  if (gate.inEvent() || gate.running() || type == QEvent::SockAct || type == QEvent::SockClose)
    return QApplication::notify(receiver, event);
  const HandlerGate::EventScope scope(gate);
  return QApplication::notify(receiver, event);
}

void preparaAplicacao(QApplication& app) {
  instalaFormularios();
  carregaTraducaoQt(app);
  // The forms name the faces they were drawn with; these are the installed
  // faces of the same widths.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  // No face of its widths is installed: the suite's own rather than any.
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Liberation Sans"));
  QApplication::setFont(fonteTavelo());
  QApplication::setStyle(estiloTavelo());
}

}  // namespace tavelo
