/*
 * Sets up the picker's dialog and builds its answer. pastasDoSeletor turns the configured media
 * and data folders into existing absolute folders without repeats. preparaDialogo puts them in the
 * sidebar and opens the dialog in the first, and colocaAoLado sizes and places the window beside
 * the caller. respostaLida reads the media codes before respostaDoArquivo looks up the chosen
 * file's name by its kind.
 */
#include "quenda/seletor_arquivos.h"

#include <QFileInfo>
#include <QUrl>

#include "common/config/tavelo_ruvo.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/picker_answer.h"

namespace tavelo::quenda {

QStringList pastasDoSeletor(const Tavelo_Ruvo& cfg) {
  const QString mm = cfg.Config(QStringLiteral("RUVO_MM"));
  const QString dados = cfg.Config(QStringLiteral("RUVO_MDB"));
  QStringList candidatas;
  // This order sets the sidebar's order and the folder the dialog opens in: figures, sounds, the
  // media root, then the data folder.
  if (!mm.isEmpty()) candidatas << mm + QStringLiteral("\\Fig") << mm + QStringLiteral("\\Som") << mm;
  if (!dados.isEmpty()) candidatas << dados;
  QStringList pastas;
  for (const QString& c : candidatas) {
    // Each candidate goes through nativePath and is made absolute before it is checked.
    const QString p = QFileInfo(nativePath(c)).absoluteFilePath();
    // Folders that do not exist are dropped, and candidates that resolve to the same absolute path
    // are kept once.
    if (QFileInfo(p).isDir() && !pastas.contains(p)) pastas << p;
  }
  return pastas;
}

void preparaDialogo(QFileDialog& dialogo, const QStringList& pastas) {
  dialogo.setObjectName(QStringLiteral("Quenda"));
  dialogo.setWindowTitle(QStringLiteral("Quenda - Escolha um arquivo"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setNameFilters({QStringLiteral("Figuras e sons (*.gif *.GIF *.bmp *.BMP *.wav *.WAV *.mid *.MID)"),
                          QStringLiteral("Figuras (*.gif *.GIF *.bmp *.BMP)"),
                          QStringLiteral("Sons (*.wav *.WAV *.mid *.MID)"),
                          QStringLiteral("Todos os arquivos (*)")});
  QList<QUrl> lados;
  for (const QString& p : pastas) lados << QUrl::fromLocalFile(p);
  // With no folder found, the dialog keeps its own sidebar and starting folder.
  if (!lados.isEmpty()) {
    dialogo.setSidebarUrls(lados);
    dialogo.setDirectory(pastas.first());
  }
}

void colocaAoLado(QWidget& janela, const QRect& chamador) {
  const QRect tela = seletor::telaDe(chamador);
  // The size asked for is the larger of the size hint and the minimum size hint, in each
  // dimension.
  janela.setGeometry(
      seletor::lugarAoLado(chamador, janela.sizeHint().expandedTo(janela.minimumSizeHint()), tela));
}

QString respostaDoArquivo(const QString& arquivo, const media::CodigosMidia& codigos) {
  const QString sufixo = QFileInfo(arquivo).suffix().toLower();
  const QString nome = media::nomeDoArquivo(arquivo);
  qint32 codigo = 0;
  // The suffix is compared in lower case, so .WAV and .wav count alike. Any other suffix keeps
  // code 0.
  if (sufixo == QLatin1String("wav") || sufixo == QLatin1String("mid"))
    codigo = codigos.codigo(media::Tipo::Som, nome);
  else if (sufixo == QLatin1String("gif") || sufixo == QLatin1String("bmp"))
    codigo = codigos.codigo(media::Tipo::Figura, nome);
  return seletor::respostaArquivo(QFileInfo(arquivo).absoluteFilePath(), codigo);
}

std::optional<QString> respostaLida(const QString& arquivo,
                                    const std::function<db::Lido<media::CodigosMidia>()>& leCodigos) {
  const db::Lido<media::CodigosMidia> codigos = leCodigos();
  // The message box is shown here, so the caller only has to let the dialog take a choice again.
  if (!codigos) {
    MsgBox(db::mensagemDeLeitura(codigos.falha()), vbCritical);
    return std::nullopt;
  }
  return respostaDoArquivo(arquivo, *codigos);
}

}  // namespace tavelo::quenda
