#pragma once
// UtilAmbiente: the suite's windows, folders, drives, file attributes and
// waiting. Every program reaches it through one process-wide instance,
// utilAmbiente().
//
// Contract callers rely on: absence comes back quietly (no window: 0, no
// drive: the empty text, a failed copy: false). Paths are the suite's texts,
// mapped through nativePath at the point of access.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo {

class UtilAmbiente {
 public:
  // The handle of a published window of the suite whose caption equals the
  // text (modo 2) or starts with it (modo 0); 0 when none. The flag has no effect.
  qint32 AchaJanela(const QString& titulo, int modo, bool flag = true) const;
  // Brings the window to the front; false when it is not there.
  bool TrazJanela(qint32 janela) const;
  // Keeps the window above all others (topo) or stops doing so; false when it
  // is not there.
  bool JanelaNoTopo(qint32 janela, bool topo) const;

  // The suite's system folder (setting TAVELO_SYSDIR, default
  // $XDG_DATA_HOME/tavelo/system), without a final separator.
  QString PastaSistema() const;
  // The Windows folder: the same folder as PastaSistema on this platform.
  QString PastaWindows() const;
  // The root of the first drive of the type (5, the CD-ROM): the setting
  // TAVELO_CD, else the first mounted iso9660/udf file system, followed by "/"
  // and a zero character (callers cut at it); the empty text when there is
  // none, when TAVELO_CD is "-" (no drive, whatever is mounted), or for any
  // other type.
  QString UnidadeCD(int tipo = 5) const;

  // Returns when that time has passed, letting events run meanwhile.
  void Pausa(double milissegundos) const;

  // Selects a file for ArquivoMarcado.
  void DefineArquivo(const QString& caminho);
  // True when the selected file exists and is read-only.
  bool ArquivoMarcado() const;
  // Copies a file over any existing destination; true when the copy exists afterwards.
  bool CopiaArquivo(const QString& origem, const QString& destino) const;
  // Makes the file writable for its owner; true when it is writable afterwards.
  bool TiraSomenteLeitura(const QString& caminho) const;

  // Called when a piece video ends: hands the device type ("AVI") to the
  // handler the program installed (the player closes its video there). False
  // without a handler.
  bool TrataDispositivo(const QString& tipo) const;
  using DeviceHandler = std::function<void(const QString& tipo)>;
  // Installs the handler of TrataDispositivo and returns the one it replaces.
  DeviceHandler setDeviceHandler(DeviceHandler handler);

 private:
  QString arquivo_;
  DeviceHandler device_;
};

// The process-wide instance every program uses.
UtilAmbiente& utilAmbiente();

// The mount point of the first iso9660 or udf file system in a mount table
// written as /proc/mounts is; empty when there is none.
QString cdMountFromTable(const QString& mounts);

}  // namespace tavelo
