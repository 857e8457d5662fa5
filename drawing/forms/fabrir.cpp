/*
 * Lists the pupil's stored drawings by name and date, lets the user search them by the start of a
 * name, and opens the chosen one through DrawingCore. The constructor reads the list once, and on
 * a failed read it reports the error and leaves lido() false so the caller can drop the dialog
 * unshown. The search box works only while it has the focus (the procurando_ flag set by
 * eventFilter). Each edit moves the entries matching the typed prefix to the top and selects them.
 * CmdAbrir_Click closes the dialog only when DrawingCore reports that the drawing opened.
 */
#include "drawing/forms/fabrir.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/db/leitura.h"
#include "common/util/msgbox.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/editor/dialogos.h"

namespace tavelo::drawing {

FAbrir::FAbrir(DrawingCore& programa, QWidget* parent) : QDialog(parent), p_(programa) {
  setObjectName(QStringLiteral("FAbrir"));
  setWindowTitle(QStringLiteral("Abertura de aulas do aluno"));
  auto* l = new QVBoxLayout(this);
  LsvAulas = new QTreeWidget(this);
  LsvAulas->setObjectName(QStringLiteral("LsvAulas"));
  LsvAulas->setHeaderLabels({QStringLiteral("Nome da Aula"), QStringLiteral("Data da Aula")});
  LsvAulas->setRootIsDecorated(false);
  LsvAulas->header()->setSectionsClickable(true);
  TxtProcura = new QLineEdit(this);
  TxtProcura->setObjectName(QStringLiteral("TxtProcura"));
  TxtProcura->installEventFilter(this);
  auto* botoes = new QHBoxLayout;
  auto* abrir = new QPushButton(QStringLiteral("Abrir"), this);
  abrir->setObjectName(QStringLiteral("CmdAbrir"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("CmdCancelar"));
  botoes->addStretch();
  botoes->addWidget(abrir);
  botoes->addWidget(cancelar);
  l->addWidget(LsvAulas);
  l->addWidget(TxtProcura);
  l->addLayout(botoes);
  resize(420, 360);

  // The pupil's drawings as stored now (their register opened again here
  // when an earlier open failed); a read that fails is said, and the dialog
  // does not open.
  if (p_.desenhosDoAluno()) {
    const auto lista = p_.bancos().desenhosDoAluno(qint32(p_.estado().CodigoAluno));
    if (!lista) {
      lido_ = false;
      MsgBox(db::mensagemDeLeitura(lista.falha()), vbCritical);
    } else {
      for (const BancosDesenho::DesenhoAluno& d : *lista)
        LsvAulas->addTopLevelItem(new QTreeWidgetItem({d.nome, d.data}));
    }
  }
  // The first entry starts selected and its name fills the search box, so "Abrir" works at once.
  if (LsvAulas->topLevelItemCount() > 0) {
    LsvAulas->setCurrentItem(LsvAulas->topLevelItem(0));
    TxtProcura->setText(LsvAulas->topLevelItem(0)->text(0));
  }
  connect(LsvAulas->header(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // With ordem_ starting descending and coluna_ at -1, the first click on any column sorts
    // ascending, the next click on the same column descending, and the one after that ascending
    // again. A click on another column always starts ascending.
    ordem_ = coluna == coluna_ && ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    coluna_ = coluna;
    LsvAulas->sortItems(coluna, ordem_);
  });
  connect(LsvAulas, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* i) { TxtProcura->setText(i->text(0)); });
  connect(LsvAulas, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAbrir_Click(); });
  connect(TxtProcura, &QLineEdit::textEdited, this, [this](const QString& t) { TxtProcura_Change(t); });
  connect(abrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool FAbrir::eventFilter(QObject* o, QEvent* e) {
  if (o == TxtProcura && e->type() == QEvent::FocusIn) {
    // Focus selects the whole text, so the first key typed replaces it.
    procurando_ = true;
    TxtProcura->selectAll();
  } else if (o == TxtProcura && e->type() == QEvent::FocusOut) {
    procurando_ = false;
  }
  return QDialog::eventFilter(o, e);
}

void FAbrir::TxtProcura_Change(const QString& texto) {
  // Edits that arrive while the box has no focus do not move or select anything.
  if (!procurando_) return;
  QStringList nomes;
  for (int i = 0; i < LsvAulas->topLevelItemCount(); ++i) nomes << LsvAulas->topLevelItem(i)->text(0);
  const int achado = procuraPrefixo(nomes, texto);
  // A negative result means no name starts with the text; the list is left as it was.
  if (achado < 0) return;
  // Every entry of that name that is not first goes to the top, selected.
  const QString nome = nomes[achado];
  // Taking item i and inserting it at 0 shifts items 0..i-1 down by one, so the next item not yet
  // checked is at i+1, where the loop goes next. Each match ends at the top, and the last one
  // moved is the current one.
  for (int i = 1; i < LsvAulas->topLevelItemCount(); ++i) {
    if (LsvAulas->topLevelItem(i)->text(0) != nome) continue;
    QTreeWidgetItem* item = LsvAulas->takeTopLevelItem(i);
    LsvAulas->insertTopLevelItem(0, item);
    LsvAulas->setCurrentItem(item);
  }
  // This covers a name held only by the first entry: nothing moved, yet that entry is still
  // selected.
  if (LsvAulas->topLevelItem(0)->text(0) == nome) LsvAulas->setCurrentItem(LsvAulas->topLevelItem(0));
}

void FAbrir::CmdAbrir_Click() {
  if (LsvAulas->topLevelItemCount() == 0 || !LsvAulas->currentItem()) return;
  // A failed open leaves the dialog up for another choice.
  if (p_.abreDesenhoAluno(LsvAulas->currentItem()->text(0))) accept();
}

}  // namespace tavelo::drawing
