#include "common/util/picker_answer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

#include <signal.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavelo::seletor {
namespace {

// A number with at most one decimal and "." as the mark; no "-0".
QString percentual(double v) {
  const double arredondado = qRound(v * 10.0) / 10.0;
  return arredondado == 0.0 ? QStringLiteral("0") : QString::number(arredondado, 'g', 6);
}

// The format in which a keeper shows the tool that it holds the answer; a read
// of it is not a reader taking the answer.
const QString kFormatoGuarda = QStringLiteral("application/x-tavelo-guarda");

// ---------------------------------------------------------------- the X server

template <class T>
using Resposta = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* conexaoX() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  Resposta<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr),
      &std::free);
  return r ? r->atom : XCB_ATOM_NONE;
}

// The window that owns the clipboard, as the X server says; none off X11.
xcb_window_t donoDaArea() {
  xcb_connection_t* c = conexaoX();
  if (!c) return XCB_NONE;
  static const xcb_atom_t clipboard = atomo(c, "CLIPBOARD");
  Resposta<xcb_get_selection_owner_reply_t> r(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr), &std::free);
  return r ? r->owner : XCB_NONE;
}

xcb_window_t raiz(xcb_connection_t* c) {
  const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return tela ? tela->root : XCB_NONE;
}

// ---------------------------------------------------------------- holding an answer

// The answer as the clipboard serves it, also in the keeper's own format.
class MimeResposta : public QMimeData {
 public:
  explicit MimeResposta(const QString& texto) {
    setText(texto);
    setData(kFormatoGuarda, texto.toUtf8());
  }
};

// This process's answer on the clipboard, and the rules that end its holder.
class Guarda : public QObject {
 public:
  explicit Guarda(const QString& texto) : QObject(qApp) {
    QClipboard* area = QGuiApplication::clipboard();
    mime_ = new MimeResposta(texto);
    area->setMimeData(mime_);  // the clipboard owns it from here on
    // The window the X server names now is this process's, once Qt took the selection.
    if (area->ownsClipboard()) dono_ = donoDaArea();
  }

  // Whether the answer is still this process's to serve.
  bool segura() const {
    if (!mime_) return false;
    if (conexaoX()) return dono_ != XCB_NONE && donoDaArea() == dono_;
    QClipboard* area = QGuiApplication::clipboard();
    return area && area->ownsClipboard();
  }

  // From now on the application quits when the answer is no longer held: a
  // new answer, another program's copy or a reader's clear took the
  // clipboard. Reading it ends nothing: one answer serves as many times as
  // the author uses it.
  void vigia() {
    if (!segura()) return termina();
    // Qt's X clipboard does not notice every loss of the selection: the X
    // server is asked who owns it.
    connect(&consulta_, &QTimer::timeout, this, [this] {
      if (!segura()) termina();
    });
    consulta_.start(conexaoX() ? 250 : 1000);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode modo) {
      if (modo == QClipboard::Clipboard && !segura()) termina();
    });
  }

 private:
  void termina() {
    consulta_.stop();
    QCoreApplication::quit();
  }

  QPointer<MimeResposta> mime_;
  xcb_window_t dono_ = XCB_NONE;
  QTimer consulta_;
};

// Whether a process runs: an ended one that nobody has reaped yet (a zombie,
// where the machine's first process does not reap) counts as ended.
bool processoVivo(qint64 pid) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!estado.open(QIODevice::ReadOnly)) return true;
  // "pid (name) S ...": the state follows the name's closing parenthesis.
  const QByteArray linha = estado.readAll();
  const qsizetype fecha = linha.lastIndexOf(')');
  return fecha < 0 || linha.mid(fecha + 2, 1) != "Z";
}

// The answer this process holds (one at a time: a new answer replaces it).
QPointer<Guarda>& guardaDoProcesso() {
  static QPointer<Guarda> g;
  return g;
}

}  // namespace

QString respostaArquivo(const QString& caminho, qint32 codigo) {
  QString arquivo = caminho;
  const qsizetype barra =
      std::max(arquivo.lastIndexOf(QLatin1Char('/')), arquivo.lastIndexOf(QLatin1Char('\\')));
  const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
  if (ponto > barra + 1) arquivo = arquivo.left(ponto) + arquivo.mid(ponto).toUpper();
  return arquivo + QLatin1Char('\t') + QString::number(codigo);
}

QString arquivoDaResposta(const QString& resposta) {
  const qsizetype tab = resposta.indexOf(QLatin1Char('\t'));
  return tab < 0 ? resposta : resposta.left(tab);
}

QString codigoDaResposta(const QString& resposta) {
  const qsizetype tab = resposta.indexOf(QLatin1Char('\t'));
  return tab < 0 ? QString() : resposta.mid(tab + 1);
}

QString respostaContorno(const QList<QPointF>& pontos) {
  QStringList partes;
  for (const QPointF& p : pontos) partes << percentual(p.x()) + QLatin1Char('/') + percentual(p.y());
  return partes.join(QLatin1Char('&'));
}

QPointF emPercentual(const QPointF& pixel, const QSizeF& tamanho) {
  if (tamanho.width() <= 0 || tamanho.height() <= 0) return {};
  const double x = std::clamp(pixel.x() / tamanho.width() * 100.0, 0.0, 100.0);
  const double y = std::clamp((tamanho.height() - pixel.y()) / tamanho.height() * 100.0, 0.0, 100.0);
  return {x, y};
}

void preferX11() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) return;
  qputenv("QT_QPA_PLATFORM", "xcb");
}

void entregaResposta(const QString& texto, std::function<void(bool)> pronto) {
  delete guardaDoProcesso().data();
  auto* guarda = new Guarda(texto);
  guardaDoProcesso() = guarda;
  auto responde = [pronto](bool guardada) {
    QTimer::singleShot(0, qApp, [pronto, guardada] { pronto(guardada); });
  };
  qint64 pid = 0;
  if (!conexaoX() || !guarda->segura() ||
      !QProcess::startDetached(QCoreApplication::applicationFilePath(), {ArgumentoGuarda, texto}, QString(),
                               &pid))
    return responde(false);
  // The keeper has the answer once the X server names another owner that
  // shows the answer in the keeper's own format; asked every 50 ms. A keeper
  // still starting is waited for (on a busy machine a new process takes
  // seconds to reach the X server); one that ended without taking it is not.
  auto* espera = new QTimer(guarda);
  auto relogio = std::make_shared<QElapsedTimer>();
  relogio->start();
  QObject::connect(espera, &QTimer::timeout, guarda, [guarda, espera, relogio, texto, pronto, pid] {
    const xcb_window_t dono = donoDaArea();
    const bool outro = dono != XCB_NONE && !guarda->segura();
    bool guardada = false;
    // Until this process has heard that it lost the clipboard, a read answers
    // from its own copy: the keeper's is read once that news is in. A read that
    // finds something else while the keeper runs (it may not have answered in
    // time on a busy machine) is tried again.
    if (outro && !QGuiApplication::clipboard()->ownsClipboard()) {
      const QMimeData* lida = QGuiApplication::clipboard()->mimeData();
      guardada = lida && lida->data(kFormatoGuarda) == texto.toUtf8();
    }
    if (!guardada && processoVivo(pid) && relogio->elapsed() < EsperaGuardaMs) return;
    espera->stop();
    espera->deleteLater();
    pronto(guardada);
  });
  espera->start(50);
}

void continuaGuardando() {
  if (Guarda* g = guardaDoProcesso().data())
    g->vigia();
  else
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

int guardaResposta(const QString& texto) {
  if (!QGuiApplication::clipboard()) return 1;
  auto* guarda = new Guarda(texto);
  guardaDoProcesso() = guarda;
  if (!guarda->segura()) return 1;
  guarda->vigia();
  return QCoreApplication::exec();
}

void respostaVazia() {
  if (QClipboard* area = QGuiApplication::clipboard()) area->clear();
}

QRect janelaQueChamou() {
  xcb_connection_t* c = conexaoX();
  if (!c) return {};
  const xcb_window_t r = raiz(c);
  xcb_window_t w = XCB_NONE;
  // A desktop names its active window; a bare server has only the focus.
  if (const xcb_atom_t ativa = atomo(c, "_NET_ACTIVE_WINDOW"); ativa != XCB_ATOM_NONE) {
    Resposta<xcb_get_property_reply_t> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, r, ativa, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (p && xcb_get_property_value_length(p.get()) >= 4)
      w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p.get()));
  }
  if (w == XCB_NONE) {
    Resposta<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                            &std::free);
    if (f) w = f->focus;
  }
  if (w == XCB_NONE || w == XCB_INPUT_FOCUS_POINTER_ROOT || w == r) return {};
  // The top-level window that holds it: the child of the root on its way up.
  for (;;) {
    Resposta<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
    if (!t || t->parent == XCB_NONE || t->parent == r) break;
    w = t->parent;
  }
  Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr),
                                       &std::free);
  Resposta<xcb_translate_coordinates_reply_t> pos(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, r, 0, 0), nullptr), &std::free);
  if (!g || !pos) return {};
  const qreal escala = qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
  return QRect(QPoint(pos->dst_x, pos->dst_y) / escala, QSize(g->width, g->height) / escala);
}

QRect telaDe(const QRect& chamador) {
  QScreen* melhor = qGuiApp ? qGuiApp->primaryScreen() : nullptr;
  int maior = 0;
  if (qGuiApp && !chamador.isEmpty()) {
    for (QScreen* s : qGuiApp->screens()) {
      const QRect comum = s->geometry().intersected(chamador);
      if (comum.width() * comum.height() > maior) {
        maior = comum.width() * comum.height();
        melhor = s;
      }
    }
  }
  return melhor ? melhor->availableGeometry() : QRect();
}

QRect lugarAoLado(const QRect& chamador, const QSize& tamanho, const QRect& tela) {
  if (tela.isEmpty()) return QRect(chamador.topLeft(), tamanho);
  const QSize t = tamanho.boundedTo(tela.size());
  const auto dentro = [&](QPoint p) {
    p.setX(std::clamp(p.x(), tela.left(), tela.right() + 1 - t.width()));
    p.setY(std::clamp(p.y(), tela.top(), tela.bottom() + 1 - t.height()));
    return QRect(p, t);
  };
  if (chamador.isEmpty()) return dentro(tela.center() - QPoint(t.width() / 2, t.height() / 2));
  const int direita = tela.right() - chamador.right();
  const int esquerda = chamador.left() - tela.left();
  const int abaixo = tela.bottom() - chamador.bottom();
  const int acima = chamador.top() - tela.top();
  if (direita >= t.width()) return dentro({chamador.right() + 1, chamador.top()});
  if (esquerda >= t.width()) return dentro({chamador.left() - t.width(), chamador.top()});
  if (abaixo >= t.height()) return dentro({chamador.left(), chamador.bottom() + 1});
  if (acima >= t.height()) return dentro({chamador.left(), chamador.top() - t.height()});
  // No side has room: over the caller, on the side with the most room.
  const int lado = std::max({direita, esquerda, abaixo, acima});
  if (lado == direita) return dentro({tela.right() + 1 - t.width(), chamador.top()});
  if (lado == esquerda) return dentro({tela.left(), chamador.top()});
  if (lado == abaixo) return dentro({chamador.left(), tela.bottom() + 1 - t.height()});
  return dentro({chamador.left(), tela.top()});
}

}  // namespace tavelo::seletor
