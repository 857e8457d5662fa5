/*
 * Lets the user pick a ".vdx" drawing file to open or save, then hands the full path to
 * DrawingCore. The constructor builds the drive list from lugares() and opens a first folder with
 * Dir_Change. Dir_Change is the one place that refills the folder and file lists, shows the folder
 * and points the drive list at it through lugarDe. Every later move goes through Dir_Change too,
 * whether from the drive list (Drive_Change), a double-clicked folder or "..". CmdAbrir_Click and
 * CmdSalvar_Click build the path from pasta_ and the name box, and they close the dialog as
 * accepted only once DrawingCore has opened or written the file.
 */
#include "drawing/forms/fabresalva.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>

#include "common/ui/stay_on_top.h"
#include "common/util/msgbox.h"
#include "common/util/util_texto.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/editor/dialogos.h"

namespace tavelo::drawing {

FAbreSalva::FAbreSalva(DrawingCore& programa, bool salvar, const QString& pasta, QWidget* parent)
    : QDialog(parent), p_(programa) {
  setObjectName(QStringLiteral("FAbreSalva"));
  setWindowTitle(salvar ? QStringLiteral("Salvar:") : QStringLiteral("Abrir:"));
  auto* g = new QGridLayout(this);
  Drive = new QComboBox(this);
  Drive->setObjectName(QStringLiteral("Drive"));
  // Each entry shows the place with native separators but keeps the plain path as its data, and
  // lugarDe and Drive_Change compare against that data.
  for (const QString& lugar : lugares()) Drive->addItem(QDir::toNativeSeparators(lugar), lugar);
  LblPasta = new QLabel(this);
  LblPasta->setObjectName(QStringLiteral("LblPasta"));
  LblPasta->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long folder does not widen the dialog; its tip holds it whole.
  LblPasta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Dir = new QListWidget(this);
  Dir->setObjectName(QStringLiteral("Dir"));
  File = new QListWidget(this);
  File->setObjectName(QStringLiteral("File"));
  auto* lblPath = new QLabel(QStringLiteral("Nome do Arquivo :"), this);
  lblPath->setObjectName(QStringLiteral("LblPath"));
  TxtPath = new QLineEdit(this);
  TxtPath->setObjectName(QStringLiteral("TxtPath"));
  auto* info = new QLabel(QStringLiteral("Só serão exibidos arquivos com a extensão \".vdx\""), this);
  info->setObjectName(QStringLiteral("LblInformacao"));
  auto* abrir = new QPushButton(QStringLiteral("Abrir"), this);
  abrir->setObjectName(QStringLiteral("CmdAbrir"));
  auto* gravar = new QPushButton(QStringLiteral("Salvar"), this);
  gravar->setObjectName(QStringLiteral("CmdSalvar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("CmdCancelar"));
  abrir->setVisible(!salvar);
  gravar->setVisible(salvar);
  // The name is typed first; Enter takes the dialog's command.
  (salvar ? gravar : abrir)->setDefault(true);
  TxtPath->setFocus();
  g->addWidget(Drive, 0, 0);
  g->addWidget(LblPasta, 1, 0);
  g->addWidget(Dir, 2, 0, 2, 1);
  g->addWidget(lblPath, 0, 1);
  g->addWidget(TxtPath, 1, 1);
  g->addWidget(File, 2, 1, 2, 1);
  g->addWidget(info, 4, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(abrir);
  botoes->addWidget(gravar);
  botoes->addWidget(cancelar);
  g->addLayout(botoes, 5, 0, 1, 2);
  resize(520, 360);

  // activated fires only on a user's choice, so the setCurrentIndex calls made by Dir_Change and
  // Drive_Change do not come back here.
  connect(Drive, &QComboBox::activated, this, [this](int i) { Drive_Change(Drive->itemData(i).toString()); });
  connect(Dir, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* i) { Dir_Change(QDir(pasta_).absoluteFilePath(i->text())); });
  connect(File, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { TxtPath->setText(i->text()); });
  connect(File, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
    TxtPath->setText(i->text());
    // The title tells the modes apart: "Abrir:" starts with 'A' and "Salvar:" does not, so a
    // double-clicked file is opened or saved as the mode requires.
    if (windowTitle().startsWith(QLatin1Char('A')))
      CmdAbrir_Click();
    else
      CmdSalvar_Click();
  });
  connect(abrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
  connect(gravar, &QPushButton::clicked, this, [this] { CmdSalvar_Click(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // With no folder given, the dialog starts in the process's current directory.
  Dir_Change(pasta.isEmpty() ? QDir::currentPath() : pasta);
}

void FAbreSalva::Dir_Change(const QString& pasta) {
  pasta_ = QDir(pasta).absolutePath();
  Dir->clear();
  // ".." is always the first entry, even at the root.
  Dir->addItem(QStringLiteral(".."));
  for (const QString& d : QDir(pasta_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    Dir->addItem(d);
  File->clear();
  // The pattern "*.vdx", letter case ignored as the original file system did.
  QDir arquivos(pasta_, QStringLiteral("*.vdx"), QDir::Name, QDir::Files);
  arquivos.setFilter(QDir::Files | QDir::CaseSensitive);
  arquivos.setNameFilters({QStringLiteral("*.vdx"), QStringLiteral("*.VDX"), QStringLiteral("*.Vdx")});
  File->addItems(arquivos.entryList());
  // The folder is shown whole: the user sees where a drawing is read or written.
  LblPasta->setText(QDir::toNativeSeparators(pasta_));
  LblPasta->setToolTip(LblPasta->text());
  // A folder that lies under none of the places gives -1, and the drive list then shows no entry.
  Drive->setCurrentIndex(lugarDe(pasta_));
}

int FAbreSalva::lugarDe(const QString& pasta) const {
  // The place that holds the folder most closely.
  int melhor = -1;
  qsizetype comprimento = -1;
  for (int i = 0; i < Drive->count(); ++i) {
    const QString lugar = Drive->itemData(i).toString();
    // A place counts only as a whole path component, so "/mnt/a" does not hold "/mnt/ab". The root
    // already ends in '/', so it holds every absolute folder.
    const bool contem = pasta == lugar || pasta.startsWith(lugar.endsWith(u'/') ? lugar : lugar + u'/');
    // The longest place that holds the folder wins. For "/home/u/desenhos" with places "/" and
    // "/home/u", "/" matches first with length 1, then "/home/u" matches with length 7 and
    // replaces it.
    if (contem && lugar.size() > comprimento) {
      melhor = i;
      comprimento = lugar.size();
    }
  }
  return melhor;
}

QStringList FAbreSalva::lugares() {
  QStringList l{QDir::rootPath(), QDir::homePath()};
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Documents is listed only when the platform names such a folder and it exists.
  if (!documentos.isEmpty() && QDir(documentos).exists()) l << documentos;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    const QString raiz = s.rootPath();
    if (s.isValid() && s.isReady() &&
        (raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/")) ||
         raiz.startsWith(QLatin1String("/mnt/"))))
      l << raiz;
  }
  for (QString& p : l) p = QDir(p).absolutePath();
  // After normalising, a documents folder that is the same as home, or a mount listed twice, is
  // kept only once, at its first position.
  l.removeDuplicates();
  return l;
}

void FAbreSalva::Drive_Change(const QString& unidade) {
  const QDir d(unidade);
  // A place that has vanished or cannot be read is reported, and the list goes back to the entry
  // of the folder still shown.
  if (!d.exists() || !d.isReadable()) {
    MsgBox(QStringLiteral("Drive Inválido!"), vbInformation);
    Drive->setCurrentIndex(lugarDe(pasta_));
    return;
  }
  Dir_Change(unidade);
}

void FAbreSalva::CmdAbrir_Click() {
  const QString caminho = caminhoArquivoVdx(pasta_, TxtPath->text());
  // An empty path from caminhoArquivoVdx counts as an invalid name, as does a file that is not
  // there. The dialog stays open in both cases.
  if (caminho.isEmpty() || !utilTexto().ExisteArquivo(caminho)) {
    MsgBox(QStringLiteral("Arquivo Inválido!"), vbInformation);
    return;
  }
  // The dialog is accepted whatever abreArquivo does.
  p_.abreArquivo(caminho);
  accept();
}

void FAbreSalva::CmdSalvar_Click() {
  const QString caminho = caminhoArquivoVdx(pasta_, TxtPath->text());
  if (caminho.isEmpty()) {
    MsgBox(QStringLiteral("Nome Inválido!"), vbInformation);
    return;
  }
  // An existing file is overwritten only after a Yes. A No leaves the dialog open so another name
  // can be typed.
  if (utilTexto().ExisteArquivo(caminho) &&
      MsgBox(QStringLiteral("Deseja sobrescrever o arquivo?"), vbYesNo) == vbNo)
    return;
  if (!p_.gravaArquivo(caminho)) return;  // said; the dialog stays for another name
  accept();
}

}  // namespace tavelo::drawing
