/*
 * A picker for one figure or sound out of a fixed list of media items, split into a Figures tab
 * and a Sounds tab. Each row stores its item's index into itens_, so previews, codes and answers
 * all read the copy held here. A search box hides rows that don't match and makes the best match
 * current. The codes come from the leitor_ callback, at start and again on OK if that first read
 * failed. OK emits respondido with the chosen file and code, and Cancel, Escape or closing emits
 * cancelado; terminado_ lets only one of these go out.
 */
#include "lumbra/f_lumbra.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/util/msgbox.h"
#include "common/util/picker_answer.h"
#include "common/util/sound_device.h"

namespace tavelo::lumbra {
namespace {

// The role, in column 0, that holds the row's index into itens_.
constexpr int kIndice = Qt::UserRole;

QTreeWidget* lista(const QString& nome) {
  auto* l = new QTreeWidget;
  l->setObjectName(nome);
  l->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Pasta"), QStringLiteral("Código")});
  // The lists are flat, so no expand decoration is drawn; the name column takes the spare width.
  l->setRootIsDecorated(false);
  l->setUniformRowHeights(true);
  l->setAlternatingRowColors(true);
  l->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  return l;
}

// Any case counts: "x.MID" gives "Sequencer" and "x.wav" gives "WaveAudio"; the result is the
// device type passed to Open.
QString tipoDoSom(const QString& caminho) {
  return caminho.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive) ? QStringLiteral("Sequencer")
                                                                      : QStringLiteral("WaveAudio");
}

}  // namespace

F_Lumbra::F_Lumbra(const QList<ItemMidia>& itens, LeitorCodigos leitor, QWidget* parent)
    : QWidget(parent), itens_(itens), leitor_(std::move(leitor)) {
  setObjectName(QStringLiteral("F_Lumbra"));
  setWindowTitle(QStringLiteral("Lumbra - Figuras e Sons"));
  resize(760, 520);

  TxtProcura = new QLineEdit;
  TxtProcura->setObjectName(QStringLiteral("TxtProcura"));
  TxtProcura->setPlaceholderText(QStringLiteral("nome da figura ou do som"));
  // The filter hands the arrow and page keys on to the shown list.
  TxtProcura->installEventFilter(this);
  auto* rotulo = new QLabel(QStringLiteral("Procurar:"));
  rotulo->setBuddy(TxtProcura);

  LstFiguras = lista(QStringLiteral("LstFiguras"));
  LstSons = lista(QStringLiteral("LstSons"));
  for (int i = 0; i < itens_.size(); ++i) {
    const ItemMidia& m = itens_[i];
    auto* item = new QTreeWidgetItem({m.nome, m.pasta, QString::number(m.codigo)});
    // The index is the item's place in itens_, not in its list: for [figure, sound, figure] the
    // Figures tab holds 0 and 2 and the Sounds tab holds 1.
    item->setData(0, kIndice, i);
    (m.tipo == Tipo::Figura ? LstFiguras : LstSons)->addTopLevelItem(item);
  }
  TabMidia = new QTabWidget;
  TabMidia->setObjectName(QStringLiteral("TabMidia"));
  TabMidia->addTab(LstFiguras, QStringLiteral("Figuras"));
  TabMidia->addTab(LstSons, QStringLiteral("Sons"));

  ImgPrevia = new QLabel;
  ImgPrevia->setObjectName(QStringLiteral("ImgPrevia"));
  ImgPrevia->setFixedSize(240, 200);
  ImgPrevia->setAlignment(Qt::AlignCenter);
  ImgPrevia->setFrameShape(QFrame::StyledPanel);
  CmdToca = new QPushButton(QStringLiteral("Tocar"));
  CmdToca->setObjectName(QStringLiteral("CmdToca"));
  CmdToca->setEnabled(false);
  CmdOk = new QPushButton(QStringLiteral("OK"));
  CmdOk->setObjectName(QStringLiteral("CmdOk"));
  CmdOk->setEnabled(false);
  CmdCancela = new QPushButton(QStringLiteral("Cancelar"));
  CmdCancela->setObjectName(QStringLiteral("CmdCancela"));

  LblAviso = new QLabel;
  LblAviso->setObjectName(QStringLiteral("LblAviso"));
  LblAviso->setWordWrap(true);
  LblAviso->hide();

  auto* procura = new QHBoxLayout;
  procura->addWidget(rotulo);
  procura->addWidget(TxtProcura);
  auto* lado = new QVBoxLayout;
  lado->addWidget(ImgPrevia);
  lado->addWidget(CmdToca);
  lado->addStretch();
  lado->addWidget(CmdOk);
  lado->addWidget(CmdCancela);
  auto* meio = new QHBoxLayout;
  meio->addWidget(TabMidia, 1);
  meio->addLayout(lado);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(procura);
  tudo->addWidget(LblAviso);
  tudo->addLayout(meio);
  // A failed read here only shows the warning; OK tries again with a message box.
  if (leitor_) leCodigos(false);

  connect(TxtProcura, &QLineEdit::textChanged, this, &F_Lumbra::filtra);
  connect(TabMidia, &QTabWidget::currentChanged, this, &F_Lumbra::mostraEscolhido);
  for (QTreeWidget* l : {LstFiguras, LstSons}) {
    connect(l, &QTreeWidget::currentItemChanged, this, &F_Lumbra::mostraEscolhido);
    connect(l, &QTreeWidget::itemDoubleClicked, this, &F_Lumbra::Ok_Click);
    // Each list starts on its first row, so switching tabs shows a choice straight away.
    if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
  }
  connect(CmdOk, &QPushButton::clicked, this, &F_Lumbra::Ok_Click);
  connect(CmdCancela, &QPushButton::clicked, this, &F_Lumbra::Cancela_Click);
  connect(CmdToca, &QPushButton::clicked, this, &F_Lumbra::Toca_Click);
  TxtProcura->setFocus();
  mostraEscolhido();
}

// Tab 1 is Sounds; any other index means Figures.
QTreeWidget* F_Lumbra::listaAtual() const { return TabMidia->currentIndex() == 1 ? LstSons : LstFiguras; }

std::optional<ItemMidia> F_Lumbra::escolhido() const {
  const QTreeWidgetItem* item = listaAtual()->currentItem();
  // A current row hidden by the search counts as no choice.
  if (!item || item->isHidden()) return std::nullopt;
  const int i = item->data(0, kIndice).toInt();
  if (i < 0 || i >= itens_.size()) return std::nullopt;
  return itens_[i];
}

std::optional<QString> F_Lumbra::resposta() const {
  const std::optional<ItemMidia> m = escolhido();
  if (!m) return std::nullopt;
  return seletor::respostaArquivo(m->caminho, m->codigo);
}

// The rows are hidden, not removed, so indexes into itens_ stay valid.
void F_Lumbra::filtra(const QString& texto) {
  const QString procura = texto.trimmed();
  for (QTreeWidget* l : {LstFiguras, LstSons}) {
    // The choice is the best match: the name itself, else a name that starts
    // with the search, else the first that holds it; Enter then takes it.
    QTreeWidgetItem* melhor = nullptr;
    int nivel = 0;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = l->topLevelItem(i);
      const QString nome = item->text(0);
      const bool mostra = procura.isEmpty() || nome.contains(procura, Qt::CaseInsensitive);
      item->setHidden(!mostra);
      if (!mostra) continue;
      // Searching "sol" over "Girassol", "Solar" and "Sol" scores 1, 2 and 3, so "Sol" wins; with
      // an empty search every name starts with it, so the first row scores 2 and wins.
      const int n = nome.compare(procura, Qt::CaseInsensitive) == 0 ? 3
                    : nome.startsWith(procura, Qt::CaseInsensitive) ? 2
                                                                    : 1;
      // A strict greater-than keeps the first row among equal scores; with no match melhor stays
      // null and the list has no current row.
      if (n > nivel) {
        nivel = n;
        melhor = item;
      }
    }
    l->setCurrentItem(melhor);
  }
  // A search that finds only sounds shows the sounds.
  const auto visiveis = [](QTreeWidget* l) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
      if (!l->topLevelItem(i)->isHidden()) return true;
    return false;
  };
  // If the open tab has nothing left, Figures is shown when it has rows, else Sounds, even when
  // that is empty too.
  if (!visiveis(listaAtual())) TabMidia->setCurrentWidget(visiveis(LstFiguras) ? LstFiguras : LstSons);
  mostraEscolhido();
}

void F_Lumbra::mostraEscolhido() {
  const std::optional<ItemMidia> m = escolhido();
  // OK needs a choice; Tocar needs a sound.
  CmdOk->setEnabled(m.has_value());
  CmdToca->setEnabled(m && m->tipo == Tipo::Som);
  ImgPrevia->clear();
  if (!m) return;
  if (m->tipo == Tipo::Figura) {
    QImageReader leitor(m->caminho);
    // The format is read from the bytes, so a file whose extension doesn't match its content still
    // previews.
    leitor.setDecideFormatFromContent(true);
    const QImage img = leitor.read();
    // A picture that can't be read leaves the preview empty.
    if (!img.isNull())
      ImgPrevia->setPixmap(QPixmap::fromImage(
          img.scaled(ImgPrevia->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } else {
    ImgPrevia->setText(m->nome);
  }
}

// With caixa true a failure also raises a message box, which the start-up read avoids.
bool F_Lumbra::leCodigos(bool caixa) {
  const db::Lido<CodigosMidia> codigos = leitor_();
  if (!codigos) {
    codigosLidos_ = false;
    LblAviso->setText(media::avisoCodigos(codigos.falha()));
    LblAviso->show();
    if (caixa) MsgBox(db::mensagemDeLeitura(codigos.falha()), vbCritical);
    return false;
  }
  for (QTreeWidget* l : {LstFiguras, LstSons}) {
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = l->topLevelItem(i);
      ItemMidia& m = itens_[item->data(0, kIndice).toInt()];
      // Every row gets its code, hidden rows too, both in itens_ and in the Código column.
      m.codigo = codigos->codigo(m.tipo, m.nome);
      item->setText(2, QString::number(m.codigo));
    }
  }
  codigosLidos_ = true;
  LblAviso->hide();
  return true;
}

void F_Lumbra::Ok_Click() {
  // After any answer, or with no choice, OK does nothing.
  if (terminado_ || !escolhido()) return;
  // Codes that could not be read at the start are read now; still unread, no answer goes.
  if (!codigosLidos_ && !leCodigos(true)) return;
  const std::optional<QString> r = resposta();
  if (!r) return;
  // Set before the sound stops and the signal goes out, so a click while the slot runs finds the
  // picker already done.
  terminado_ = true;
  soundDevice().Stop();
  emit respondido(*r);
}

void F_Lumbra::Cancela_Click() {
  if (terminado_) return;
  terminado_ = true;
  soundDevice().Stop();
  emit cancelado();
}

void F_Lumbra::Toca_Click() {
  const std::optional<ItemMidia> m = escolhido();
  if (!m || m->tipo != Tipo::Som) return;
  DispositivoSom& d = soundDevice();
  // The previous sound is stopped and closed before the new file is opened on the same device.
  d.Stop();
  d.Close();
  d.Open(m->caminho, tipoDoSom(m->caminho));
  d.Play();
}

bool F_Lumbra::eventFilter(QObject* o, QEvent* e) {
  // Up and Down in the search box move through the list shown.
  if (o == TxtProcura && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up || k->key() == Qt::Key_PageDown ||
        k->key() == Qt::Key_PageUp) {
      QTreeWidget* l = listaAtual();
      // With no current row, the first row becomes current first, so a key has a row to move from.
      if (!l->currentItem() && l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
      QKeyEvent copia(k->type(), k->key(), k->modifiers());
      // A copy is sent to the list, and returning true keeps the search box from acting on the key
      // as well.
      QCoreApplication::sendEvent(l, &copia);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void F_Lumbra::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Ok_Click();
  } else if (e->key() == Qt::Key_Escape) {
    Cancela_Click();
  } else {
    QWidget::keyPressEvent(e);
  }
}

void F_Lumbra::closeEvent(QCloseEvent* e) {
  // Closing counts as Cancel; after OK has answered, terminado_ keeps cancelado from going out
  // too.
  Cancela_Click();
  e->accept();
}

}  // namespace tavelo::lumbra
