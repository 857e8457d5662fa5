#include "common/util/util_ambiente.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "common/util/paths.h"
#include "common/util/window_registry.h"

namespace tavelo {
namespace {

// /proc/mounts writes blanks and other bytes of a mount point as "\ooo".
QString unescapeMount(const QString& field) {
  QByteArray out;
  const QByteArray in = field.toUtf8();
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 3 < in.size()) {
      bool ok = false;
      const int v = in.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out.append(char(v));
        i += 3;
        continue;
      }
    }
    out.append(in[i]);
  }
  return QString::fromUtf8(out);
}

QString withoutFinalSlash(QString path) {
  while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
    path.chop(1);
  return path;
}

}  // namespace

qint32 UtilAmbiente::AchaJanela(const QString& titulo, int modo, bool) const {
  if (titulo.isEmpty()) return 0;
  return findWindow(titulo, modo == 2 ? 2 : 0);
}

bool UtilAmbiente::TrazJanela(qint32 janela) const {
  return janela > 0 && sendWindowCommand(janela, RaiseWindow);
}

bool UtilAmbiente::JanelaNoTopo(qint32 janela, bool topo) const {
  return janela > 0 && sendWindowCommand(janela, topo ? StayOnTop : StopStayingOnTop);
}

QString UtilAmbiente::PastaSistema() const {
  const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return withoutFinalSlash(setting("TAVELO_SYSDIR", dados + QStringLiteral("/tavelo/system")));
}

QString UtilAmbiente::PastaWindows() const { return PastaSistema(); }

QString UtilAmbiente::UnidadeCD(int tipo) const {
  if (tipo != 5) return QString();
  QString raiz = setting("TAVELO_CD");
  // "-" says that this machine has no disc drive, whatever is mounted.
  if (raiz == QLatin1String("-")) return QString();
  if (raiz.isEmpty()) {
    QFile f(QStringLiteral("/proc/mounts"));
    if (f.open(QIODevice::ReadOnly)) raiz = cdMountFromTable(QString::fromUtf8(f.readAll()));
  }
  if (raiz.isEmpty()) return QString();
  if (!raiz.endsWith(QLatin1Char('/')) && !raiz.endsWith(QLatin1Char('\\'))) raiz += QLatin1Char('/');
  return raiz + QChar(0);
}

QString cdMountFromTable(const QString& mounts) {
  const QStringList linhas = mounts.split(QLatin1Char('\n'));
  for (const QString& linha : linhas) {
    const QStringList campos = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (campos.size() < 3) continue;
    const QString tipo = campos[2].toLower();
    if (tipo == QLatin1String("iso9660") || tipo == QLatin1String("udf")) return unescapeMount(campos[1]);
  }
  return QString();
}

void UtilAmbiente::Pausa(double milissegundos) const {
  const int ms = milissegundos > 0 ? int(milissegundos + 0.5) : 0;
  if (!QCoreApplication::instance()) {
    QThread::msleep(ms);
    return;
  }
  // A nested wait, as callers expect a pause that keeps their windows painted
  // and their timers running: any message of another program can arrive
  // here, and waits in the program's gate (the caller is a handler) to run
  // after it, in order; the pause takes none.
  if (ms == 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  // A coarse timer (Qt's default from 2 s on) may end a wait up to 5 % early.
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void UtilAmbiente::DefineArquivo(const QString& caminho) { arquivo_ = caminho; }

bool UtilAmbiente::ArquivoMarcado() const {
  if (arquivo_.isEmpty()) return false;
  const QFileInfo info(nativePath(arquivo_));
  // The permission bits, not access(): a read-only file stays marked for root too.
  return info.exists() && !(info.permissions() & QFile::WriteOwner);
}

bool UtilAmbiente::CopiaArquivo(const QString& origem, const QString& destino) const {
  if (origem.isEmpty() || destino.isEmpty()) return false;
  const QString de = nativePath(origem);
  const QString para = nativePath(destino);
  if (!QFileInfo(de).isFile()) return false;
  if (QFileInfo(de).canonicalFilePath() == QFileInfo(para).canonicalFilePath()) return true;
  if (QFileInfo(para).isFile()) {
    QFile::setPermissions(para, QFile::permissions(para) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(para);
  }
  return QFile::copy(de, para) && QFileInfo(para).isFile();
}

bool UtilAmbiente::TiraSomenteLeitura(const QString& caminho) const {
  if (caminho.isEmpty()) return false;
  const QString nativo = nativePath(caminho);
  if (!QFileInfo::exists(nativo)) return false;
  QFile::setPermissions(nativo, QFile::permissions(nativo) | QFile::WriteOwner | QFile::WriteUser);
  return bool(QFile::permissions(nativo) & QFile::WriteOwner);
}

bool UtilAmbiente::TrataDispositivo(const QString& tipo) const {
  if (!device_) return false;
  device_(tipo);
  return true;
}

UtilAmbiente::DeviceHandler UtilAmbiente::setDeviceHandler(DeviceHandler handler) {
  DeviceHandler old = std::move(device_);
  device_ = std::move(handler);
  return old;
}

UtilAmbiente& utilAmbiente() {
  static UtilAmbiente instancia;
  return instancia;
}

}  // namespace tavelo
