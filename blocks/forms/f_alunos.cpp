/*
 * Builds and drives the register window. A row of option buttons opens the selection frame, the
 * pupils' register or the graphs, and a class password is asked through a reused Login before the
 * protected options. Database reads and changes go through acoes_, which reports failures.
 * ligacoes_ and classes_ hold the lists being browsed. A change is given re-read closures that
 * fill ligacoesLidas_ and classesLidas_, and mostra moves these into the navigators only when the
 * result says the re-read happened. As the pupils::Escolha side, the window applies a chosen pupil
 * and class to the program, retitles the main window and sends both codes to the script manager.
 */
#include "blocks/forms/f_alunos.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/program.h"
#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/ui/login.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"

namespace tavelo::blocks {
namespace {

// The label goes 260 twips above the field in a 250-twip strip, both converted to pixels. A field
// at y 550 twips therefore gets its label at 290, so a field's top must leave that much room in
// its parent.
QLineEdit* caixa(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& lugar) {
  auto* l = new QLabel(rotulo, pai);
  l->setGeometry(lugar.x(), lugar.y() - pixels(260), lugar.width(), pixels(250));
  auto* t = new QLineEdit(pai);
  t->setObjectName(nome);
  t->setGeometry(lugar);
  return t;
}

// Same label layout as caixa, with a combo box in place of the line edit.
QComboBox* lista(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& lugar) {
  auto* l = new QLabel(rotulo, pai);
  l->setGeometry(lugar.x(), lugar.y() - pixels(260), lugar.width(), pixels(250));
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setGeometry(lugar);
  return c;
}

// The four moving buttons, the new, cancel, save and delete buttons of a register, in a row.
QList<QPushButton*> botoesRegistro(QWidget* pai, const QStringList& nomes, int topo) {
  // dicas and textos are read at the same index as nomes, so nomes must hold at least eight names
  // in the same order.
  static const QStringList dicas{
      QStringLiteral("Primeiro Registro"),     QStringLiteral("Registro Anterior"),
      QStringLiteral("Próximo Registro"),      QStringLiteral("Último Registro"),
      QStringLiteral("Cria um Novo Registro"), QStringLiteral("Cancela a Adição"),
      QStringLiteral("Salva os Dados Atuais"), QStringLiteral("Exclui o Registro Atual")};
  static const QStringList textos{QStringLiteral("|<"),    QStringLiteral("<"),     QStringLiteral(">"),
                                  QStringLiteral(">|"),    QStringLiteral("Novo"),  QStringLiteral("Cancela"),
                                  QStringLiteral("Salva"), QStringLiteral("Exclui")};
  QList<QPushButton*> b;
  // Each button is 740 wide on a pitch of 780, starting at 120. The eighth button (i 7) starts at
  // 5580 and ends at 6320.
  for (int i = 0; i < 8; ++i)
    b << formButton(pai, nomes[i],
                    {.texto = textos[i], .dica = dicas[i], .lugar = QRectF(120 + 780 * i, topo, 740, 400)});
  return b;
}

}  // namespace

FAlunos::FAlunos(Program& programa)
    : programa_(programa), registro_(programa.core().BDCadastros(), pupils::Apostrofos::Retirados) {
  setObjectName(QStringLiteral("fAlunos"));
  setWindowTitle(QStringLiteral("Cadastros"));
  setFixedSize(twipsSize(6700, 7300));

  auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
  opcoes->setObjectName(QStringLiteral("FrmAluno"));
  opcoes->setGeometry(twipsRect(100, 60, 6500, 1150));
  const QStringList dicas{QStringLiteral("Histórico de Aulas"), QStringLiteral("Selecionar Aluno"),
                          QStringLiteral("Cadastrar Aluno"),    QStringLiteral("Desempenho do Aluno"),
                          QStringLiteral("Selecionar Curso"),   QStringLiteral("Cadastrar Zududo")};
  const QStringList legendas{QStringLiteral("Histórico de Aulas"), QStringLiteral("Selecionar Aluno"),
                             QStringLiteral("Cadastrar Aluno"),    QStringLiteral("Desempenho do ALuno"),
                             QStringLiteral("Selecionar Curso"),   QStringLiteral("Cadastrar Professor")};
  // The index runs from 1 to 6, so CmdAluno_[0] stays null. The same index reaches CmdAluno_Click
  // and comes back from the login as its tag.
  for (int i = 1; i <= 6; ++i) {
    CmdAluno_[i] = formButton(opcoes, QStringLiteral("CmdAluno_%1").arg(i),
                              {.texto = legendas[i - 1],
                               .dica = dicas[i - 1],
                               .lugar = QRectF(100 + 1060 * (i - 1), 300, 1020, 700)});
    // i is captured by value, so each button passes its own index.
    connect(CmdAluno_[i], &QPushButton::clicked, this, [this, i] { CmdAluno_Click(i); });
  }
  CmdFecha_ = formButton(this, QStringLiteral("CmdFecha"),
                         {.texto = QStringLiteral("Fecha"),
                          .dica = QStringLiteral("Fecha Histórico"),
                          .lugar = QRectF(5600, 6750, 1000, 420)});
  // Closing goes through closeEvent, which only hides the window.
  connect(CmdFecha_, &QPushButton::clicked, this, &QWidget::close);

  FrmSel_ = new QGroupBox(QStringLiteral("Selecionar Aluno"), this);
  FrmSel_->setObjectName(QStringLiteral("FrmSel"));
  FrmSel_->setGeometry(twipsRect(100, 1300, 6500, 2300));
  CmbClasse_ = lista(FrmSel_, QStringLiteral("CmbClasse"), QStringLiteral("Escolha uma Classe:"),
                     twipsRect(200, 600, 4000, 360));
  CmbAluno_ = lista(FrmSel_, QStringLiteral("CmbAluno"), QStringLiteral("Escolha um Aluno:"),
                    twipsRect(200, 1350, 4000, 360));
  CmdSelecionar_ = formButton(FrmSel_, QStringLiteral("CmdSelecionar"),
                              {.texto = QStringLiteral("Selecionar"),
                               .dica = QStringLiteral("Seleciona Aluno e Classe"),
                               .lugar = QRectF(4500, 1300, 1600, 450)});
  // activated fires only on the user's choice, so filling the box or setting its index from code
  // does not reload the pupils.
  connect(CmbClasse_, &QComboBox::activated, this, [this] { CmbClasse_Escolhida(); });
  connect(CmdSelecionar_, &QPushButton::clicked, this, &FAlunos::CmdSelecionar_Click);
  // Shown only by option 2 (abreSelecao).
  FrmSel_->hide();

  FrmCadAluno_ = new QGroupBox(QStringLiteral("Cadastro de Alunos:"), this);
  FrmCadAluno_->setObjectName(QStringLiteral("FrmCadAluno"));
  FrmCadAluno_->setGeometry(twipsRect(100, 1300, 6500, 5400));
  TxtAluno_ = caixa(FrmCadAluno_, QStringLiteral("TxtAluno"), QStringLiteral("Nome do Aluno"),
                    twipsRect(200, 550, 3600, 360));
  CmbAluClasses_ = lista(FrmCadAluno_, QStringLiteral("CmbAluClasses"), QStringLiteral("Classes"),
                         twipsRect(4000, 550, 2300, 360));
  TxtAulaInf_ = new QLineEdit(FrmCadAluno_);
  TxtAulaInf_->setObjectName(QStringLiteral("TxtAulaInf"));
  TxtAulaInf_->setReadOnly(true);
  TxtAulaInf_->setGeometry(twipsRect(200, 1000, 1500, 330));
  // The buttons come back in botoesRegistro's order: first, previous, next, last, new, cancel,
  // save, delete.
  const QList<QPushButton*> ba = botoesRegistro(
      FrmCadAluno_,
      {QStringLiteral("CmdAulaInicio"), QStringLiteral("CmdAulaVolta"), QStringLiteral("CmdAulaFrente"),
       QStringLiteral("CmdAulaUltimo"), QStringLiteral("CmdAulaNova"), QStringLiteral("CmdAulaCancela"),
       QStringLiteral("CmdAulaGrava"), QStringLiteral("CmdAulaApaga")},
      1450);
  connect(ba[0], &QPushButton::clicked, this, &FAlunos::CmdAulaInicio_Click);
  connect(ba[1], &QPushButton::clicked, this, &FAlunos::CmdAulaVolta_Click);
  connect(ba[2], &QPushButton::clicked, this, &FAlunos::CmdAulaFrente_Click);
  connect(ba[3], &QPushButton::clicked, this, &FAlunos::CmdAulaUltimo_Click);
  connect(ba[4], &QPushButton::clicked, this, &FAlunos::CmdAulaNova_Click);
  connect(ba[5], &QPushButton::clicked, this, &FAlunos::CmdAulaCancela_Click);
  connect(ba[6], &QPushButton::clicked, this, &FAlunos::CmdAulaGrava_Click);
  connect(ba[7], &QPushButton::clicked, this, &FAlunos::CmdAulaApaga_Click);
  // Cancel and delete are kept because a new record hides or shows them (CmdAulaNova_Click,
  // terminaNovoAluno).
  CmdAulaCancela_ = ba[5];
  CmdAulaApaga_ = ba[7];
  CmdAulaCancela_->hide();
  auto* cadClasses = formButton(FrmCadAluno_, QStringLiteral("cmdCadClasses"),
                                {.texto = QStringLiteral("Classes"),
                                 .dica = QStringLiteral("Cadastra Novas Classes"),
                                 .lugar = QRectF(4800, 1000, 1500, 380)});
  connect(cadClasses, &QPushButton::clicked, this, &FAlunos::cmdCadClasses_Click);

  frmClasses_ = new QGroupBox(QStringLiteral("Cadastro de Classes:"), FrmCadAluno_);
  frmClasses_->setObjectName(QStringLiteral("frmClasses"));
  frmClasses_->setGeometry(twipsRect(100, 2000, 6300, 3250));
  TxtNomeClasse_ = caixa(frmClasses_, QStringLiteral("TxtNomeClasse"), QStringLiteral("Nome da Classe"),
                         twipsRect(200, 550, 2900, 360));
  TxtNomeProf_ = caixa(frmClasses_, QStringLiteral("TxtNomeProf"), QStringLiteral("Nome do Professor"),
                       twipsRect(3250, 550, 2900, 360));
  TxtProfSenh_ = caixa(frmClasses_, QStringLiteral("TxtProfSenh"), QStringLiteral("Digite a Senha"),
                       twipsRect(200, 1300, 2900, 360));
  TxtProfSenh_->setEchoMode(QLineEdit::Password);
  // textEdited fires only on the user's typing, so the clear in Atualiza_Classe does not mark the
  // password as changed.
  connect(TxtProfSenh_, &QLineEdit::textEdited, this, [this] { senhaEditada_ = true; });
  TxtProfResult_ = new QLineEdit(frmClasses_);
  TxtProfResult_->setObjectName(QStringLiteral("TxtProfResult"));
  TxtProfResult_->setReadOnly(true);
  TxtProfResult_->setGeometry(twipsRect(3250, 1300, 1500, 330));
  const QList<QPushButton*> bc = botoesRegistro(
      frmClasses_,
      {QStringLiteral("CmdProfPrim"), QStringLiteral("CmdProfAnt"), QStringLiteral("CmdProfProx"),
       QStringLiteral("CmdProfUlt"), QStringLiteral("CmdProfNovo"), QStringLiteral("CmdProfCancela"),
       QStringLiteral("CmdProfSalvar"), QStringLiteral("CmdProfExcluir")},
      1900);
  connect(bc[0], &QPushButton::clicked, this, &FAlunos::CmdProfPrim_Click);
  connect(bc[1], &QPushButton::clicked, this, &FAlunos::CmdProfAnt_Click);
  connect(bc[2], &QPushButton::clicked, this, &FAlunos::CmdProfProx_Click);
  connect(bc[3], &QPushButton::clicked, this, &FAlunos::CmdProfUlt_Click);
  connect(bc[4], &QPushButton::clicked, this, &FAlunos::CmdProfNovo_Click);
  connect(bc[5], &QPushButton::clicked, this, &FAlunos::CmdProfCancela_Click);
  connect(bc[6], &QPushButton::clicked, this, &FAlunos::CmdProfSalvar_Click);
  connect(bc[7], &QPushButton::clicked, this, &FAlunos::CmdProfExcluir_Click);
  CmdProfCancela_ = bc[5];
  CmdProfExcluir_ = bc[7];
  CmdProfCancela_->hide();
  frmClasses_->hide();
  FrmCadAluno_->hide();
}

// login_ has no parent and deletes itself on close, when the QPointer turns null and the delete
// does nothing.
FAlunos::~FAlunos() { delete login_.data(); }

Login* FAlunos::login() const { return login_.data(); }

void FAlunos::showEvent(QShowEvent* event) {
  // Placed where the side panel stands.
  move(programa_.fAux().pos());
  QWidget::showEvent(event);
}

// The close is refused and the window only hidden, so its widgets and lists survive until it is
// opened again.
void FAlunos::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  programa_.fAux().show();
}

void FAlunos::CmdAluno_Click(int index) {
  mDravin& st = programa_.estado();
  // Options 3, 5 and 6 need the password while the state is not authorized. For example, index 3
  // with Autorizado false is protected, while index 4 never is.
  const bool protegida = (index == 3 || index == 5 || index == 6) && !st.Autorizado;
  // Whether a class exists decides the password: a list that cannot be read
  // opens nothing (never the register without the password).
  std::optional<QList<pupils::Classe>> classes;
  if (protegida || index == 2 || index == 3) {
    classes = acoes_.le(registro_.classes());
    if (!classes) return;
  }
  // classes is always read when protegida holds, so the short-circuit keeps the dereference on a
  // read list.
  const bool precisaLogin = protegida && !classes->isEmpty();
  // CodClasse 0 means no class chosen yet, so there is no teacher to ask for.
  if (precisaLogin && st.CodClasse == 0) {
    MsgBox(QStringLiteral("Escolha uma classe e clique novamente em \"Cadastrar Alunos\" "), vbInformation,
           QStringLiteral("Histórico"));
    return;
  }
  if (precisaLogin) {
    // Once accepted, the login calls CmdAluno_Click with the same index. Its setAutorizado hook is
    // where Autorizado can turn true so that the second pass goes on.
    pedeSenha(index, *classes);
    return;
  }
  // Only 2, 3 and 4 open something here.
  switch (index) {
    case 2: abreSelecao(*classes); break;
    case 3: abreCadastro(*classes); break;
    case 4:
      // Going to the graphs drops the authorization, so a protected option asks again afterwards.
      st.Autorizado = false;
      programa_.fGraficos().mostra();
      break;
    default: break;
  }
}

void FAlunos::pedeSenha(int index, const QList<pupils::Classe>& classes) {
  // The login's classes read afresh (a class changed since is not met
  // stale); not read (told), the login does not show.
  if (!acoes_.leClassesDoLogin()) return;
  // The login is built once and reused until it closes and deletes itself.
  if (!login_) {
    LoginContext ctx;
    // The hooks read and write the program state when they are called, not when the login is
    // built.
    ctx.classeEscolhida = [this] { return programa_.estado().CodClasse; };
    ctx.setAutorizado = [this](bool a) { programa_.estado().Autorizado = a; };
    ctx.aceito = [this](int tag) { CmdAluno_Click(tag); };
    ctx.commaInPrompt = true;
    login_ = new Login(programa_.core().BDCadastros(), std::move(ctx));
    login_->setAttribute(Qt::WA_DeleteOnClose);
  }
  QString professor;
  // The teacher of the current class, the last match if codes repeat. With no match the prompt
  // names no one.
  for (const pupils::Classe& c : classes)
    if (c.codigo == programa_.estado().CodClasse) professor = c.professor;
  login_->lblLabels(0)->setText(QStringLiteral("Professor(a) ") + professor.toUpper() +
                                QStringLiteral(", digite sua senha."));
  // The tag carries the option index back to the aceito hook.
  login_->setTag(QString::number(index));
  login_->show();
  login_->raise();
}

void FAlunos::abreSelecao(const QList<pupils::Classe>& classes) {
  mDravin& st = programa_.estado();
  const auto aluno = acoes_.le(registro_.aluno(st.CodAluno));
  // A failed read opens nothing.
  if (!aluno) return;
  st.Autorizado = false;
  // The pupil box is rebuilt, so the earlier unread class no longer blocks Selecionar.
  alunosNaoLidos_.reset();
  CmbAluno_->clear();
  // The read can succeed and find no pupil, and then the pupil box stays empty.
  if (*aluno) {
    CmbAluno_->addItem((*aluno)->nome, (*aluno)->codigo);
    CmbAluno_->setCurrentIndex(0);
  }
  preencheClasses(CmbClasse_, classes);
  mostraClasseEm(CmbClasse_, st.CodClasse);
  CmbClasse_->setEnabled(true);
  FrmCadAluno_->hide();
  FrmSel_->show();
}

void FAlunos::abreCadastro(const QList<pupils::Classe>& classes) {
  const mDravin& st = programa_.estado();
  // Both 0 and 9999 (none) read the links of all classes. A CodClasse of 7 reads class 7's links
  // only.
  const qint32 filtro = st.CodClasse == 0 || st.CodClasse == 9999 ? 0 : st.CodClasse;
  const auto ligacoes = acoes_.le(registro_.ligacoes(filtro));
  if (!ligacoes) return;
  FrmSel_->hide();
  FrmCadAluno_->show();
  // Any new record pending from an earlier visit is dropped before the lists are replaced.
  terminaNovoAluno();
  terminaNovaClasse();
  preencheClasses(CmbAluClasses_, classes);
  filtroClasse_ = filtro;
  ligacoes_.define(*ligacoes);
  classes_.define(classes);
  // With no class yet, the class register is opened in place of the pupils.
  if (classes_.vazio()) {
    cmdCadClasses_Click();
    return;
  }
  ligacoes_.primeiro();
  // 9999 is the generic pupil and is not looked for.
  if (st.CodAluno != 9999)
    ligacoes_.procura([&st](const pupils::Ligacao& l) { return l.aluno == st.CodAluno; });
  classes_.primeiro();
  Atualiza_Classe();
  Atualiza_Aluno();
}

void FAlunos::preencheClasses(QComboBox* c, const QList<pupils::Classe>& classes) {
  c->clear();
  // Each item keeps the class code as its data, which mostraClasseEm and classeDe rely on.
  for (const pupils::Classe& r : classes) c->addItem(r.nome, r.codigo);
  mostraClasseEm(c, 0);
}

void FAlunos::mostraClasseEm(QComboBox* c, qint32 codigo) {
  // Code 0 shows no class (index -1), and so does a code absent from the box, through findData's
  // -1.
  c->setCurrentIndex(codigo != 0 ? c->findData(codigo) : -1);
  // A letter typed for the record shown before must not join the next one's:
  // the box's search would look for both letters and keep its class.
  c->view()->keyboardSearch(QString());
}

qint32 FAlunos::classeDe(const QComboBox* c) const {
  // No selection reads as class 0.
  return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void FAlunos::CmbClasse_Escolhida() {
  CmbAluno_->clear();
  // Only "Selecionar" makes the class the current one: until then the
  // answers go on being filed under the class the manager was told.
  const auto alunos = registro_.alunosDaClasse(classeDe(CmbClasse_));
  if (!alunos) {
    // The fault is kept so that Selecionar refuses this class until its pupils are read.
    alunosNaoLidos_ = alunos.falha();
    CmbAluno_->setEnabled(false);
    acoes_.contaFalha(alunos.falha());
    return;
  }
  alunosNaoLidos_.reset();
  for (const pupils::Aluno& a : *alunos) CmbAluno_->addItem(a.nome, a.codigo);
  // No pupil comes preselected, and a class with no pupils leaves the box disabled.
  CmbAluno_->setCurrentIndex(-1);
  CmbAluno_->setEnabled(!alunos->isEmpty());
}

void FAlunos::CmdSelecionar_Click() {
  // A blank class text counts as class 0 even if an index is set.
  const qint32 classe = CmbClasse_->currentText().isEmpty() ? 0 : classeDe(CmbClasse_);
  // A class whose pupils could not be read: its pupil cannot have been chosen.
  if (classe > 0 && alunosNaoLidos_) {
    acoes_.contaFalha(*alunosNaoLidos_);
    return;
  }
  // Pupil 0 and an empty name unless a pupil is picked below; the class name comes from the box's
  // text.
  pupils::Escolhido e{0, classe, QString(), CmbClasse_->currentText()};
  // The pupil chosen is the item's code, never a name looked up again.
  if (CmbAluno_->currentIndex() >= 0 && !CmbAluno_->currentText().isEmpty()) {
    e.aluno = CmbAluno_->currentData().toInt();
    e.nomeAluno = CmbAluno_->currentText();
  }
  // A new choice drops the authorization, so the protected options ask again.
  programa_.estado().Autorizado = false;
  acoes_.seleciona(e);
}

pupils::Escolhido FAlunos::atual() const {
  const mDravin& st = programa_.estado();
  // The current codes only, without names.
  return {st.CodAluno, st.CodClasse, QString(), QString()};
}

void FAlunos::escolhe(const pupils::Escolhido& e) {
  mDravin& st = programa_.estado();
  // What the player's pupil answered so far is filed under her first.
  programa_.core().escolheAluno(e.aluno, e.classe);
  renomeia(e);
  // The generic class (9999) has no pupil log to read.
  if (e.classe != nenhum()) programa_.core().LeLogAluno();
  LessonPrograms& p = programa_.core().programas();
  // Each code goes to the script manager as its own message, in decimal text, taken from the state
  // after escolheAluno.
  p.send(p.find(caption::ScriptManager, 2), MSG_ALUNO, QString::number(st.CodAluno));
  p.send(p.find(caption::ScriptManager, 2), MSG_CLASSE, QString::number(st.CodClasse));
}

void FAlunos::renomeia(const pupils::Escolhido& e) {
  // The caption names the pupil chosen, and none when none is.
  programa_.fPrincip().setWindowTitle(
      QStringLiteral("Série: ") + programa_.estado().NomeNivel +
      (e.aluno != nenhum() && !e.nomeAluno.isEmpty() ? QStringLiteral(" | ") + e.nomeAluno : QString()));
}

pupils::Releitura FAlunos::releLigacoes(qint32 filtro) {
  // The closure only stores the list read, so the navigator stays as shown until mostra. A failed
  // read returns its fault and stores nothing.
  return [this, filtro]() -> db::Fault {
    const auto l = registro_.ligacoes(filtro);
    if (!l) return l.falha();
    ligacoesLidas_ = *l;
    return {};
  };
}

pupils::Releitura FAlunos::releClasses() {
  return [this]() -> db::Fault {
    const auto c = registro_.classes();
    if (!c) return c.falha();
    classesLidas_ = *c;
    return {};
  };
}

void FAlunos::mostra(const pupils::Resultado& r) {
  // What was read inside a change that was rolled back is dropped with it.
  const std::optional<QList<pupils::Ligacao>> ligacoes = std::exchange(ligacoesLidas_, std::nullopt);
  const std::optional<QList<pupils::Classe>> classes = std::exchange(classesLidas_, std::nullopt);
  // Without a re-read, nothing shown changes.
  if (!r.releu) return;
  if (ligacoes) ligacoes_.define(*ligacoes);
  if (classes) {
    classes_.define(*classes);
    // The class picked in the box is kept across the refill. If it was deleted, the box shows
    // none.
    const qint32 escolhida = classeDe(CmbAluClasses_);
    preencheClasses(CmbAluClasses_, *classes);
    mostraClasseEm(CmbAluClasses_, escolhida);
  }
}

void FAlunos::Atualiza_Aluno() {
  // The record at the position shows even while a new one waits (a class saved meanwhile re-reads the list).
  const pupils::Ligacao* l = ligacoes_.atual();
  // With no record at the position, the name is blank and no class is shown.
  TxtAluno_->setText(l ? l->nome : QString());
  mostraClasseEm(CmbAluClasses_, l ? l->classe : 0);
  TxtAulaInf_->setText(ligacoes_.textoPosicao());
}

// Moving to a record ends a new one: what is saved next is the record shown.
void FAlunos::CmdAulaInicio_Click() {
  terminaNovoAluno();
  ligacoes_.primeiro();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaVolta_Click() {
  terminaNovoAluno();
  ligacoes_.anterior();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaFrente_Click() {
  terminaNovoAluno();
  ligacoes_.proximo();
  Atualiza_Aluno();
}
void FAlunos::CmdAulaUltimo_Click() {
  terminaNovoAluno();
  ligacoes_.ultimo();
  Atualiza_Aluno();
}

void FAlunos::terminaNovoAluno() {
  // The navigator leaves its new-record state and shows the record at its position again.
  ligacoes_.cancela();
  CmdAulaCancela_->hide();
  CmdAulaApaga_->setEnabled(true);
}

void FAlunos::CmdAulaNova_Click() {
  ligacoes_.novo();
  CmdAulaCancela_->show();
  CmdAulaApaga_->setEnabled(false);
  TxtAluno_->clear();
  // The legend replaces the position text while the record is new.
  TxtAulaInf_->setText(ligacoes_.legenda());
  TxtAluno_->setFocus();
}

void FAlunos::CmdAulaCancela_Click() {
  terminaNovoAluno();
  Atualiza_Aluno();
}

void FAlunos::CmdAulaGrava_Click() {
  if (TxtAluno_->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome do aluno"));
    return;
  }
  // Apostrophes are stripped before saving and shown back stripped, so what is saved is what the
  // box shows.
  TxtAluno_->setText(TxtAluno_->text().remove(QLatin1Char('\'')));
  // The pupil and its link as they were read: what the teacher changed is
  // what is written.
  const pupils::Ligacao mostrada = ligacoes_.mostrado() ? *ligacoes_.mostrado() : pupils::Ligacao{};
  // The classes are read with the links: a class deleted meanwhile leaves the list.
  const pupils::Resultado r =
      acoes_.gravaAluno({mostrada.aluno, mostrada.nome}, mostrada.classe, TxtAluno_->text(),
                        classeDe(CmbAluClasses_), [this]() -> db::Fault {
                          // The classes are read first. If that fails, its fault is returned and
                          // the links are not read.
                          if (const db::Fault f = releClasses()()) return f;
                          return releLigacoes(filtroClasse_)();
                        });
  mostra(r);
  if (!r.feita()) {
    // Not saved (told): what the teacher typed stays on screen, a new record
    // still new, to be saved again; what is stored shows when it was read again.
    if (r.releu) {
      // Only after a re-read does the screen move to the stored record, dropping the new one.
      terminaNovoAluno();
      Atualiza_Aluno();
    }
    return;
  }
  terminaNovoAluno();
  // The saved pupil is looked up by the returned code, taking the last matching link.
  const qint32 codigo = *r.codigo;
  ligacoes_.procura([codigo](const pupils::Ligacao& l) { return l.aluno == codigo; },
                    pupils::Ocorrencia::Ultima);
  Atualiza_Aluno();
}

void FAlunos::CmdAulaApaga_Click() {
  const pupils::Ligacao* l = ligacoes_.atual();
  if (!l) return;
  // The code is copied because mostra can replace the list that l points into.
  const qint32 aluno = l->aluno;
  if (MsgBox(QStringLiteral("Deseja Apagar o Aluno ? "), vbYesNo) != vbYes) return;
  // Refused (told): the list stays as shown. Deleting the current pupil
  // chooses none, and the manager hears of it.
  const pupils::Resultado r = acoes_.apagaAluno(aluno, releLigacoes(filtroClasse_));
  mostra(r);
  if (r.feita()) Atualiza_Aluno();
}

void FAlunos::cmdCadClasses_Click() {
  terminaNovaClasse();
  classes_.primeiro();
  Atualiza_Classe();
  // Each press starts from the first class and flips the frame between shown and hidden.
  frmClasses_->setVisible(frmClasses_->isHidden());
}

void FAlunos::Atualiza_Classe() {
  // Reset on each record shown, so saving without typing passes no password.
  senhaEditada_ = false;
  // The password box never shows what is stored.
  TxtProfSenh_->clear();
  const pupils::Classe* c = classes_.atual();
  TxtNomeClasse_->setText(c ? c->nome : QString());
  TxtNomeProf_->setText(c ? c->professor : QString());
  TxtProfResult_->setText(classes_.textoPosicao());
}

void FAlunos::CmdProfPrim_Click() {
  terminaNovaClasse();
  classes_.primeiro();
  Atualiza_Classe();
}
void FAlunos::CmdProfAnt_Click() {
  terminaNovaClasse();
  classes_.anterior();
  Atualiza_Classe();
}
void FAlunos::CmdProfProx_Click() {
  terminaNovaClasse();
  classes_.proximo();
  Atualiza_Classe();
}
void FAlunos::CmdProfUlt_Click() {
  terminaNovaClasse();
  classes_.ultimo();
  Atualiza_Classe();
}

void FAlunos::terminaNovaClasse() {
  classes_.cancela();
  CmdProfCancela_->hide();
  CmdProfExcluir_->setEnabled(true);
}

void FAlunos::CmdProfNovo_Click() {
  classes_.novo();
  TxtNomeClasse_->clear();
  TxtNomeProf_->clear();
  TxtProfSenh_->clear();
  // clear does not fire textEdited, so the flag is reset here by hand.
  senhaEditada_ = false;
  TxtNomeClasse_->setFocus();
  TxtProfResult_->setText(classes_.legenda());
  CmdProfCancela_->show();
  CmdProfExcluir_->setEnabled(false);
}

void FAlunos::CmdProfCancela_Click() {
  terminaNovaClasse();
  Atualiza_Classe();
}

void FAlunos::CmdProfSalvar_Click() {
  if (TxtNomeClasse_->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome da classe!"), vbInformation, QStringLiteral("Cadastro de Classes"));
    return;
  }
  const pupils::Classe lida = classes_.mostrado() ? *classes_.mostrado() : pupils::Classe{};
  // An untouched box passes no password at all, unlike one the teacher typed empty, which passes
  // an empty string.
  const std::optional<QString> senha =
      senhaEditada_ ? std::optional<QString>(TxtProfSenh_->text()) : std::optional<QString>();
  // The pupils' register then shows the class saved: its links are read with
  // the change (a new class has none).
  const pupils::Resultado r =
      acoes_.gravaClasse(lida, TxtNomeClasse_->text(), TxtNomeProf_->text(), senha, [&]() -> db::Fault {
        if (const db::Fault f = releClasses()()) return f;
        // A new class (code 0) has no links to read.
        return lida.codigo != 0 ? releLigacoes(lida.codigo)() : db::Fault{};
      });
  mostra(r);
  if (!r.feita() && !r.releu) return;  // told: the boxes keep what the teacher typed
  terminaNovaClasse();
  // A failed save that still re-read gives no code, so the class shown before is looked up again.
  const qint32 salva = r.codigo.value_or(lida.codigo);
  classes_.procura([salva](const pupils::Classe& c) { return c.codigo == salva; },
                   pupils::Ocorrencia::Ultima);
  Atualiza_Classe();
  // The pupils' register shows the class saved; the current class stays the
  // one chosen with "Selecionar", which the manager was told.
  if (lida.codigo == 0) ligacoes_.define({});
  // Later pupil saves and deletes re-read this class's links.
  filtroClasse_ = salva;
  ligacoes_.primeiro();
  Atualiza_Aluno();
}

void FAlunos::CmdProfExcluir_Click() {
  if (!classes_.atual()) return;
  // The class is copied because mostra can replace the list. The confirmation lambda reads this
  // copy by reference while apagaClasse runs.
  const pupils::Classe c = *classes_.atual();
  const pupils::Resultado r = acoes_.apagaClasse(
      c.codigo,
      [&c] {
        return MsgBox(QStringLiteral("Deseja Apagar o Professor(a) ") + c.professor + QStringLiteral(" ?"),
                      vbOKCancel) == vbOK;
      },
      releClasses());
  mostra(r);
  // Only a re-read moves the class boxes off the record shown.
  if (r.releu) Atualiza_Classe();
}

}  // namespace tavelo::blocks
