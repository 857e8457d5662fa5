#include "common/util/picker_answer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace tavelo::seletor {
namespace {

// A number with at most one decimal and "." as the mark; no "-0".
QString percentual(double v) {
  const double arredondado = qRound(v * 10.0) / 10.0;
  return arredondado == 0.0 ? QStringLiteral("0") : QString::number(arredondado, 'g', 6);
}

bool ehX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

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

bool entregaResposta(const QString& texto) {
  QClipboard* area = QGuiApplication::clipboard();
  if (!area) return false;
  area->setText(texto);
  if (!ehX11() || !QCoreApplication::instance()) return false;
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {ArgumentoGuarda, texto}))
    return false;
  // The keeper has the answer once it owns the clipboard and this process no longer does.
  QEventLoop espera;
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
  QObject::connect(area, &QClipboard::changed, &espera, [&espera, area](QClipboard::Mode modo) {
    if (modo == QClipboard::Clipboard && !area->ownsClipboard()) espera.quit();
  });
  limite.start(5000);
  if (area->ownsClipboard()) espera.exec();
  return !area->ownsClipboard() && area->text() == texto;
}

int guardaResposta(const QString& texto) {
  QClipboard* area = QGuiApplication::clipboard();
  if (!area) return 1;
  area->setText(texto);
  if (!area->ownsClipboard()) return 1;
  QObject::connect(area, &QClipboard::changed, qApp, [area](QClipboard::Mode modo) {
    if (modo == QClipboard::Clipboard && !area->ownsClipboard()) QCoreApplication::quit();
  });
  return QCoreApplication::exec();
}

void respostaVazia() {
  if (QClipboard* area = QGuiApplication::clipboard()) area->clear();
}

}  // namespace tavelo::seletor
