#include "lessons/forms/blocos_hist.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <optional>

#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "common/pupils/acoes.h"
#include "common/pupils/registro.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/historico.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {
namespace {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, QRect twips) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return l;
}

// Marks the lines of the block register's list that the teacher added by a
// right click and did not save yet; the others are the block's as stored.
constexpr int kAcrescentada = Qt::UserRole + 1;

// The name shown for a script line: its first field (appended to lista, when given).
QListWidgetItem* itemDaLinha(const QString& linha, QListWidget* lista = nullptr) {
  auto* item = new QListWidgetItem(linha.section(kTab, 0, 0), lista);
  item->setData(Qt::UserRole, linha);
  return item;
}

qint32 roteiroDaLinha(const QString& linha) { return inteiro32(campo(linha, 6, kTab)).value_or(0); }
qint32 roteiroDoItem(const QListWidgetItem* item) {
  return roteiroDaLinha(item->data(Qt::UserRole).toString());
}

// The name box's guard runs when it takes the focus.
class GuardaFoco : public QObject {
 public:
  GuardaFoco(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) f_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

}  // namespace

BlocosHist::BlocosHist(LessonsCore& core, BD& bd, QWidget* pai, const QRect& lugar)
    : QObject(pai),
      core_(core),
      bd_(bd),
      blocos_(bd),
      donoCadastro_(core.canal().novoDono()),
      donoPainel_(core.canal().novoDono()) {
  montaCadastro(pai, lugar);
  montaPainel(pai, lugar);
}

BlocosHist::~BlocosHist() {
  core_.canal().esquece(donoCadastro_);
  core_.canal().esquece(donoPainel_);
}

void BlocosHist::montaCadastro(QWidget* pai, const QRect& lugar) {
  FrmCadProf = new QGroupBox(QStringLiteral("Construção de Zududo"), pai);
  FrmCadProf->setObjectName(QStringLiteral("FrmCadProf"));
  FrmCadProf->setGeometry(lugar);
  QWidget* f = FrmCadProf;
  rotulo(f, "lblProf", QStringLiteral("Professora:"), {240, 360, 1200, 300});
  CmbProf = new QComboBox(f);
  CmbProf->setObjectName(QStringLiteral("CmbProf"));
  CmbProf->setGeometry(twipsRect(1440, 300, 3960, 390));
  rotulo(f, "lblNomeBloco", QStringLiteral("Nome do Bloco"), {240, 840, 1200, 300});
  txtNomeBloco = new QLineEdit(f);
  txtNomeBloco->setObjectName(QStringLiteral("txtNomeBloco"));
  txtNomeBloco->setGeometry(twipsRect(1440, 780, 2640, 360));
  rotulo(f, "LblNBloco", QStringLiteral("No. do Bloco"), {4200, 840, 1200, 300});
  CmbNBloco = new QComboBox(f);
  CmbNBloco->setObjectName(QStringLiteral("CmbNBloco"));
  CmbNBloco->setGeometry(twipsRect(4200, 1140, 1200, 360));
  for (int n = 1; n <= kMaximoBlocos; ++n) CmbNBloco->addItem(QString::number(n));
  CmbNBloco->setEnabled(false);
  rotulo(f, "lblZududo", QStringLiteral("Zududo"), {240, 1260, 1200, 300});
  LstZududo = new QListWidget(f);
  LstZududo->setObjectName(QStringLiteral("LstZududo"));
  LstZududo->setGeometry(twipsRect(240, 1560, 5160, 3600));
  CmdBlPri = formButton<QToolButton>(f, QStringLiteral("CmdBlPri"),
                                     {.texto = QStringLiteral("|<"),
                                      .dica = QStringLiteral("Primeiro Registro"),
                                      .lugar = QRectF(240, 5340, 480, 420)});
  CmdBlAnt = formButton<QToolButton>(f, QStringLiteral("CmdBlAnt"),
                                     {.texto = QStringLiteral("<"),
                                      .dica = QStringLiteral("Registro Anterior"),
                                      .lugar = QRectF(720, 5340, 480, 420)});
  TxtZududoResult = new QLineEdit(f);
  TxtZududoResult->setObjectName(QStringLiteral("TxtZududoResult"));
  TxtZududoResult->setFont(QFont(QStringLiteral("Arial")));
  TxtZududoResult->setReadOnly(true);
  TxtZududoResult->setAlignment(Qt::AlignCenter);
  TxtZududoResult->setGeometry(twipsRect(1200, 5340, 960, 420));
  CmdBlProx = formButton<QToolButton>(f, QStringLiteral("CmdBlProx"),
                                      {.texto = QStringLiteral(">"),
                                       .dica = QStringLiteral("Próximo Registro"),
                                       .lugar = QRectF(2160, 5340, 480, 420)});
  CmdBlUlt = formButton<QToolButton>(f, QStringLiteral("CmdBlUlt"),
                                     {.texto = QStringLiteral(">|"),
                                      .dica = QStringLiteral("Último Registro"),
                                      .lugar = QRectF(2640, 5340, 480, 420)});
  CmdBlNovo = formButton<QToolButton>(f, QStringLiteral("CmdBlNovo"),
                                      {.texto = QStringLiteral("Novo"),
                                       .dica = QStringLiteral("Cria um Novo Registro"),
                                       .lugar = QRectF(3180, 5340, 720, 420)});
  CmdBlCancela = formButton<QToolButton>(f, QStringLiteral("CmdBlCancela"),
                                         {.texto = QStringLiteral("Cancela"),
                                          .dica = QStringLiteral("Cancela a Adição"),
                                          .lugar = QRectF(3900, 5340, 840, 420)});
  CmdBlSalvar = formButton<QToolButton>(f, QStringLiteral("CmdBlSalvar"),
                                        {.texto = QStringLiteral("Salva"),
                                         .dica = QStringLiteral("Salva os Dados Atuais"),
                                         .lugar = QRectF(3180, 5820, 720, 420)});
  CmdBlExcluir = formButton<QToolButton>(f, QStringLiteral("CmdBlExcluir"),
                                         {.texto = QStringLiteral("Exclui"),
                                          .dica = QStringLiteral("Exclui o Registro Atual"),
                                          .lugar = QRectF(3900, 5820, 840, 420)});
  CmdExcluirBl = formButton<QToolButton>(f, QStringLiteral("CmdExcluirBl"),
                                         {.texto = QStringLiteral("Tira"),
                                          .dica = QStringLiteral("Exclui a Atividade Selecionada"),
                                          .lugar = QRectF(4740, 5340, 660, 420)});
  CmdBlCancela->hide();
  FrmCadProf->hide();

  connect(CmdBlPri, &QToolButton::clicked, this, [this] { mostra(blocos_.primeiro()); });
  connect(CmdBlAnt, &QToolButton::clicked, this, [this] { mostra(blocos_.anterior()); });
  connect(CmdBlProx, &QToolButton::clicked, this, [this] { mostra(blocos_.proximo()); });
  connect(CmdBlUlt, &QToolButton::clicked, this, [this] { mostra(blocos_.ultimo()); });
  connect(CmdBlNovo, &QToolButton::clicked, this, &BlocosHist::CmdBlNovo_Click);
  connect(CmdBlCancela, &QToolButton::clicked, this, &BlocosHist::CmdBlCancela_Click);
  connect(CmdBlSalvar, &QToolButton::clicked, this, &BlocosHist::CmdBlSalvar_Click);
  connect(CmdBlExcluir, &QToolButton::clicked, this, &BlocosHist::CmdBlExcluir_Click);
  connect(CmdExcluirBl, &QToolButton::clicked, this, &BlocosHist::CmdExcluirBl_Click);
  txtNomeBloco->installEventFilter(new GuardaFoco(this, [this] { guardaNome(); }));
}

void BlocosHist::montaPainel(QWidget* pai, const QRect& lugar) {
  FrmZududo = new QGroupBox(QStringLiteral("Zududo:"), pai);
  FrmZududo->setObjectName(QStringLiteral("FrmZududo"));
  FrmZududo->setGeometry(lugar);
  FrmCmdZududo = new QGroupBox(FrmZududo);
  FrmCmdZududo->setObjectName(QStringLiteral("FrmCmdZududo"));
  const QRect area = twipsRect(120, 360, 5400, 4800);
  FrmCmdZududo->setGeometry(area);
  for (int i = 0; i < kMaximoBlocos; ++i) {
    auto* b = new QToolButton(FrmCmdZududo);
    b->setObjectName(QStringLiteral("CmdLisBloco_%1").arg(i));
    b->setText(QString::number(i + 1));
    b->setIcon(QIcon(icone(Icone::Historias, pixels(540))));
    b->setIconSize(QSize(pixels(480), pixels(480)));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setGeometry(twipsRect(120 + (i % 6) * 870, 240 + (i / 6) * 1500, 780, 1200));
    b->hide();
    connect(b, &QToolButton::clicked, this, [this, i] { CmdLisBloco_Click(i); });
    CmdLisBloco[size_t(i)] = b;
  }
  lstrotZududo = new QListWidget(FrmZududo);
  lstrotZududo->setObjectName(QStringLiteral("lstrotZududo"));
  lstrotZududo->setGeometry(area);
  lstrotZududo->hide();
  auto* blocos = new QToolButton(FrmZududo);
  blocos->setObjectName(QStringLiteral("cmdZududo_Painel"));
  blocos->setToolTip(QStringLiteral("Zududo de Atividades"));
  blocos->setIcon(QIcon(icone(Icone::Historias, pixels(480))));
  blocos->setGeometry(twipsRect(120, 5400, 540, 540));
  connect(blocos, &QToolButton::clicked, this, [this] { cmdZududo_Click(); });
  connect(lstrotZududo, &QListWidget::itemClicked, this, &BlocosHist::lstrotZududo_Click);
  FrmZududo->hide();
}

void BlocosHist::esconde() {
  FrmCadProf->hide();
  FrmZududo->hide();
  // Hidden, neither surface takes a list it asked for before.
  core_.canal().esquece(donoCadastro_);
  core_.canal().esquece(donoPainel_);
}

void BlocosHist::descarta() {
  if (blocos_.adicionando()) {
    blocos_.cancela();
    modoNovo(false);
  }
}

void BlocosHist::modoNovo(bool sim) {
  CmdBlCancela->setVisible(sim);
  CmdBlExcluir->setEnabled(!sim);
}

void BlocosHist::preencheProfessores(const QList<pupils::Classe>& classes) {
  CmbProf->clear();
  // Each class by its teacher, the class's code as the item's data: the
  // block belongs to the class chosen, even when two share a teacher.
  for (const pupils::Classe& c : classes)
    CmbProf->addItem(c.professor + QStringLiteral(" (") + c.nome + QLatin1Char(')'), c.codigo);
}

qint32 BlocosHist::classeDoProfessor() const {
  return CmbProf->currentIndex() >= 0 ? CmbProf->currentData().toInt() : 0;
}

void BlocosHist::abreCadastro(const QList<pupils::Classe>& classes) {
  descarta();
  const qint32 classe = core_.estado().classe;
  // Blocks that cannot be read (said by the database object), or the first
  // block's scripts, open no register.
  const std::optional<VistaBloco> v = blocos_.abre(classe);
  if (!v) return;
  if (v->falha) {
    MsgBox(db::mensagemDeLeitura(*v->falha), vbExclamation);
    return;
  }
  preencheProfessores(classes);
  CmbProf->setCurrentIndex(classe != 0 ? CmbProf->findData(classe) : -1);
  FrmCadProf->show();
  mostra(*v);
}

void BlocosHist::mostra(const VistaBloco& v) {
  txtNomeBloco->setText(v.nome);
  if (!v.numero.isEmpty()) CmbNBloco->setCurrentText(v.numero);
  if (v.classe > 0) CmbProf->setCurrentIndex(CmbProf->findData(v.classe));
  LstZududo->clear();
  // Another block shows: what was asked for the one before is not its own.
  core_.canal().esquece(donoCadastro_);
  // Scripts that could not be read are said, never shown as a block without scripts.
  if (v.falha) MsgBox(db::mensagemDeLeitura(*v.falha), vbExclamation);
  if (!v.pedido.isEmpty()) core_.canal().pede(donoCadastro_, MSG_HISTORICO_ZUDUDO, v.pedido, CaptionPrefixo);
  TxtZududoResult->setText(v.posicao);
}

bool BlocosHist::guardaNome() {
  if (blocos_.temRegistro() || TxtZududoResult->text() == QLatin1String("Novo")) return true;
  MsgBox(QStringLiteral("Primeiro clique no Botão 'Novo' para incluir o Registro!"));
  CmdBlNovo->setFocus();
  return false;
}

void BlocosHist::CmdBlNovo_Click() {
  // The new block's list is the teacher's alone: nothing still owed to the block shown before fills it.
  core_.canal().esquece(donoCadastro_);
  const VistaBloco v = blocos_.novo();
  modoNovo(true);
  txtNomeBloco->clear();
  TxtZududoResult->setText(v.posicao);
  txtNomeBloco->setFocus();
  CmbNBloco->setEnabled(true);
  LstZududo->clear();
}

void BlocosHist::CmdBlCancela_Click() {
  txtNomeBloco->clear();
  modoNovo(false);
  mostra(blocos_.cancela());
}

namespace {

const QString kTituloCadastro = QStringLiteral("Cadastro de Zududo");

// Another machine changed the block since it was shown here: what it changed.
QString alteradoEmOutro(const QStringList& alteracoes, const QString& pergunta) {
  return QStringLiteral("O bloco foi alterado em outro computador depois de ser mostrado aqui:\r\n\r\n") +
         alteracoes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + pergunta;
}

void contaBlocoApagado() {
  MsgBox(QStringLiteral("O bloco foi apagado em outro computador; nada foi gravado."), vbExclamation,
         kTituloCadastro);
}

}  // namespace

void BlocosHist::CmdBlSalvar_Click() {
  if (!guardaNome()) return;
  QStringList linhas;
  for (int i = 0; i < LstZududo->count(); ++i) linhas << LstZududo->item(i)->data(Qt::UserRole).toString();
  for (pupils::Sobre sobre : {pupils::Sobre::Confere, pupils::Sobre::Sobrepoe}) {
    const auto r = blocos_.grava(classeDoProfessor(), txtNomeBloco->text(), CmbNBloco->currentText().toInt(),
                                 linhas, sobre);
    modoNovo(blocos_.adicionando());
    switch (r) {
      case CadastroBlocos::Gravacao::NumeroUsado:
        MsgBox(QStringLiteral("Número de Bloco já Existente, Selecione outro!"), vbInformation,
               kTituloCadastro);
        CmbNBloco->setEnabled(true);
        CmbNBloco->setFocus();
        return;
      case CadastroBlocos::Gravacao::Incompleta:
      case CadastroBlocos::Gravacao::PrecisaNovo: return;
      case CadastroBlocos::Gravacao::SemClasse:
        // Nothing was written: the block stays where it was, with what was typed.
        pupils::contaClasseApagada();
        return;
      case CadastroBlocos::Gravacao::NaoLida:
        MsgBox(db::mensagemDeLeitura(blocos_.falha()), vbExclamation);
        return;
      case CadastroBlocos::Gravacao::Falhou:
        // Nothing was written: what the teacher typed and listed stays, to be saved again.
        MsgBox(db::mensagemDeGravacao(QStringLiteral("Não foi possível salvar o bloco."), blocos_.falha()),
               vbExclamation, kTituloCadastro);
        return;
      case CadastroBlocos::Gravacao::Apagada:
        contaBlocoApagado();
        CmbNBloco->setEnabled(false);
        mostra(blocos_.relidos());
        return;
      case CadastroBlocos::Gravacao::Conflito:
        if (MsgBox(alteradoEmOutro(blocos_.alteracoes(),
                                   QStringLiteral("Deseja gravar por cima o que foi digitado aqui?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, kTituloCadastro) == vbYes)
          continue;
        // The other machine's block is kept, and shown as stored.
        CmbNBloco->setEnabled(false);
        mostra(blocos_.relidos());
        return;
      case CadastroBlocos::Gravacao::Gravada: break;
    }
    break;
  }
  CmbNBloco->setEnabled(false);
  mostra(blocos_.Atualiza_Bloco());
}

void BlocosHist::CmdBlExcluir_Click() {
  if (MsgBox(QStringLiteral("Deseja excluir este Bloco?"), vbYesNo + vbInformation,
             QStringLiteral("Zududo de Roteiro")) != vbYes)
    return;
  for (pupils::Sobre sobre : {pupils::Sobre::Confere, pupils::Sobre::Sobrepoe}) {
    switch (blocos_.apaga(sobre)) {
      case CadastroBlocos::Gravacao::Gravada:
      case CadastroBlocos::Gravacao::Apagada:  // gone already, as asked
        txtNomeBloco->clear();
        mostra(blocos_.Atualiza_Bloco());
        return;
      case CadastroBlocos::Gravacao::Conflito:
        if (MsgBox(alteradoEmOutro(blocos_.alteracoes(), QStringLiteral("Deseja excluí-lo assim mesmo?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, kTituloCadastro) == vbYes)
          continue;
        mostra(blocos_.relidos());
        return;
      case CadastroBlocos::Gravacao::NaoLida:
        MsgBox(db::mensagemDeLeitura(blocos_.falha()), vbExclamation);
        return;
      default:
        // A refused delete (a locked or read-only database) changed nothing: the block stays as shown.
        MsgBox(db::mensagemDeGravacao(QStringLiteral("Não foi possível excluir o bloco."), blocos_.falha()),
               vbExclamation, kTituloCadastro);
        return;
    }
  }
}

void BlocosHist::CmdExcluirBl_Click() {
  QListWidgetItem* item = LstZududo->currentItem();
  // The script taken out: it leaves the block, and none of its lines stays on
  // the list, the one stored nor those added (a script listed twice is still
  // one script of the block).
  std::optional<qint32> tirado;
  if (item && item->isSelected() &&
      MsgBox(QStringLiteral("Deseja excluir o ROTEIRO selecionado ?"), vbYesNo + vbInformation,
             QStringLiteral("Zududo de Roteiro")) == vbYes) {
    const qint32 roteiro = roteiroDoItem(item);
    // From the block shown (whatever class the teacher list shows now); a
    // line the teacher added and did not save is only taken off the list.
    switch (blocos_.removeRoteiro(roteiro)) {
      case CadastroBlocos::Gravacao::Gravada: tirado = roteiro; break;
      case CadastroBlocos::Gravacao::Apagada: contaBlocoApagado(); break;
      case CadastroBlocos::Gravacao::NaoLida:
        MsgBox(db::mensagemDeLeitura(blocos_.falha()), vbExclamation);
        break;
      default:
        // A refused removal keeps the entry; the list is read again below either way.
        MsgBox(db::mensagemDeGravacao(QStringLiteral("Não foi possível retirar o roteiro do bloco."),
                                      blocos_.falha()),
               vbExclamation, QStringLiteral("Cadastro de Zududo"));
        break;
    }
  }
  if (blocos_.adicionando()) {
    // A new block's list is all the teacher's.
    for (int i = LstZududo->count() - 1; i >= 0; --i)
      if (tirado && roteiroDoItem(LstZududo->item(i)) == *tirado) delete LstZududo->item(i);
    return;
  }
  // The lines the teacher added and did not save stay on the list read again,
  // after what the block holds now; they belong to the block they were added
  // to, and go with it when another machine deleted or moved it meanwhile.
  QStringList acrescentadas;
  for (int i = 0; i < LstZududo->count(); ++i) {
    const QListWidgetItem* l = LstZududo->item(i);
    if (l->data(kAcrescentada).toBool() && (!tirado || roteiroDoItem(l) != *tirado))
      acrescentadas << l->data(Qt::UserRole).toString();
  }
  const qint64 bloco = blocos_.blocoMostrado();
  mostra(blocos_.relidos());
  if (blocos_.blocoMostrado() != bloco) return;
  for (const QString& l : acrescentadas) adicionaAoBloco(l);
}

bool BlocosHist::cmdZududo_Click() {
  if (core_.estado().classe == 0) {
    MsgBox(QStringLiteral("Selecione uma classe primeiro"), vbInformation,
           QStringLiteral("Zududo de Roteiros"));
    return false;
  }
  // Blocks that cannot be read are said, and the panel does not open: never
  // a class shown without blocks.
  const auto blocos = blocos_.blocosDaClasse(core_.estado().classe);
  if (!blocos) {
    MsgBox(db::mensagemDeLeitura(blocos.falha()), vbExclamation);
    return false;
  }
  FrmCadProf->hide();
  FrmZududo->show();
  FrmZududo->raise();
  lstrotZududo->hide();
  // The buttons show again: a block's list asked for before goes nowhere.
  core_.canal().esquece(donoPainel_);
  mostraBotoes(*blocos);
  return true;
}

bool BlocosHist::AssociaZududo() {
  const auto blocos = blocos_.blocosDaClasse(core_.estado().classe);
  if (!blocos) {
    MsgBox(db::mensagemDeLeitura(blocos.falha()), vbExclamation);
    return false;
  }
  mostraBotoes(*blocos);
  return true;
}

void BlocosHist::mostraBotoes(const QList<BotaoBloco>& blocos) {
  FrmCmdZududo->show();
  for (QToolButton* b : CmdLisBloco) {
    b->setProperty("Tag", QString());
    b->hide();
  }
  for (const BotaoBloco& b : blocos) {
    QToolButton* t = CmdLisBloco[size_t(b.numero - 1)];
    t->setToolTip(b.nome);
    t->setProperty("Tag", QString::number(b.numero));
    t->show();
  }
}

void BlocosHist::CmdLisBloco_Click(int indice) {
  const qint32 classe = core_.estado().classe;
  if (classe == 0) {
    MsgBox(QStringLiteral("Selecione uma Classe!"), vbInformation);
    return;
  }
  const int numero = numeroInicial(CmdLisBloco[size_t(indice)]->property("Tag").toString());
  const auto pedido = blocos_.pedidoDoBloco(classe, numero);
  if (!pedido) {
    MsgBox(db::mensagemDeLeitura(pedido.falha()), vbExclamation);
    return;
  }
  lstrotZududo->clear();
  core_.canal().pede(donoPainel_, MSG_HISTORICO_ZUDUDO, *pedido, CaptionPrefixo);
}

void BlocosHist::lstrotZududo_Click() {
  const QListWidgetItem* item = lstrotZududo->currentItem();
  if (item) core_.escolheLinhaBloco(item->data(Qt::UserRole).toString());
}

void BlocosHist::MontaListaBlocos(int dono, const QString& texto) {
  if (dono == donoCadastro_)
    CarregaLstBlcs(texto);
  else if (dono == donoPainel_)
    CompletaLstRotZududo(texto);
}

void BlocosHist::CarregaLstBlcs(const QString& texto) {
  // The block's lines go before those the teacher added, whenever the reply comes.
  int onde = 0;
  while (onde < LstZududo->count() && !LstZududo->item(onde)->data(kAcrescentada).toBool()) ++onde;
  for (const QString& l : linhasNaoVazias(texto)) LstZududo->insertItem(onde++, itemDaLinha(l));
  LstZududo->show();
}

void BlocosHist::CompletaLstRotZududo(const QString& texto) {
  for (const QString& l : linhasNaoVazias(texto)) itemDaLinha(l, lstrotZududo);
  lstrotZududo->show();
  lstrotZududo->raise();
}

bool BlocosHist::blocoEmEdicao() const { return FrmCadProf->isVisible(); }

void BlocosHist::adicionaAoBloco(const QString& linha) {
  itemDaLinha(linha, LstZududo)->setData(kAcrescentada, true);
}

}  // namespace tavelo::lessons
