// Random sequences of what a hub, an author and a pupil do with the drawing
// editor: lessons sent by the hub (the "Montar" walk), pupils' drawings and
// drawing files opened with "Abrir", edits, saves, saves the database refuses,
// answers to the questions, and the hub's end. A model holds what each stored
// lesson, pupil's drawing and drawing file should hold, and what the editor
// shows; after every step every stored drawing equals the model (nothing of
// another item, nothing unsaved lost unless "Não" was answered) and what is
// shown is the item shown.
#include <QDir>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <memory>

#include "common/transport/cod_mensagem.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/model/texto_desenho.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"
#include "tests/drawing/tela_registro.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// A drawing as its objects, each "type x1 y1 x2 y2 detail", sorted.
using Objetos = QStringList;

// Builds the key for one object, with coordinates through qRound. A float read from the editor, a
// double read by SQL and a value read from a file then give the same text.
QString objeto(int tipo, double x1, double y1, double x2, double y2, const QString& detalhe) {
  return QStringLiteral("%1 %2 %3 %4 %5 %6")
      .arg(tipo)
      .arg(qRound(x1))
      .arg(qRound(y1))
      .arg(qRound(x2))
      .arg(qRound(y2))
      .arg(detalhe);
}

// Autoria starts the editor with /MT:, Livre with /user:, and Aluno with neither, adding /al:7 to
// every lesson it is sent.
enum class Modo { Autoria, Aluno, Livre };

// The prompt text that marks the question about unsaved work among all boxes shown.
const QString kSalvar = QStringLiteral("Deseja salvar esta aula antes de sair?");

// The pupil types the name the model gives; the file dialog writes the file the model gives.
class TelaDoModelo : public TelaRegistro {
 public:
  TelaDoModelo(DrawingCore& p) : TelaRegistro(p), p_(p) {}
  // Records each text question and answers it at once with nome.
  void perguntaTexto(const QString& pergunta, const QString&,
                     std::function<void(const QString&)> resposta) override {
    perguntas << pergunta;
    resposta(nome);
  }
  // Only a save dialog writes a file. An open dialog reports false at once.
  void abreDialogoArquivo(bool salvar, std::function<void(bool)> fim) override {
    perguntas << (salvar ? QStringLiteral("Salvar:") : QStringLiteral("Abrir:"));
    // Writes to arquivo and reports whether gravaArquivo succeeded.
    const bool salvo = salvar && p_.gravaArquivo(arquivo);
    if (fim) fim(salvo);
  }
  // Set by proximosNomes before each step that may save a new item.
  QString nome, arquivo;

 private:
  DrawingCore& p_;
};

class Mundo {
 public:
  explicit Mundo(Modo modo) : modo_(modo) {
    pasta_ = dir_.path();
    // instalaEditor returns the configuration path, which is passed as /cfg:.
    const QString cfg = instalaEditor(pasta_);
    executaSql(
        pasta_ + QStringLiteral("/Zudozir.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, 0)"),
         QStringLiteral("INSERT INTO DS_Desenhos VALUES (9103, 0, 0, 1, 'Vazia')")});
    // The pupil's drawings: "Da Ana" carries the code of lesson 9101.
    executaSql(
        pasta_ + QStringLiteral("/CADASTROS.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase) VALUES (3, 'Bola', "
                        "7, 9101)"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 1, 1, 3, 2, '', 10, 20, 300, 400, 0, 0, 0)"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 2, 2, 1, 4, '', 50, 60, 70, 80, 0, 0, 0)"),
         QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase) VALUES (9101, 'Da "
                        "Ana', 7, 9101)"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 1, 1, 2, 4, '', 5, 5, 95, 95, 0, 0, 0)")});
    // Writes a.vdx with one ellipse and b.vdx with two. Ellipse i spans x 100·i to 100·i + 50, and
    // y 100 to 200.
    for (const auto& [nome, n] :
         {std::pair{QStringLiteral("a.vdx"), 1}, std::pair{QStringLiteral("b.vdx"), 2}}) {
      Desenho d;
      d.paletaPadrao();
      d.cabecalho.SO_Cod = QStringLiteral("0");
      // Slot 0 stays empty and objects start at index 1, as arquivoGuardado reads them back.
      d.Objetos = QList<ObjetoAula>(1);
      for (int i = 1; i <= n; ++i) {
        ObjetoAula o;
        o.TP_Cod = tipo::Elipse;
        o.OB_Sequencia = o.OB_Ordem = qint16(i);
        o.OB_X1 = float(100 * i);
        o.OB_Y1 = 100;
        o.OB_X2 = float(100 * i + 50);
        o.OB_Y2 = 200;
        d.Objetos << o;
      }
      utilTexto().GravaArquivo(arquivo(nome), Monta_Texto_Desenho(d));
    }
    // The model starts from the storage, read the same way the checks read it, so the first
    // confere compares like with like.
    aulas_ = {{9101, aulaGuardada(9101)}, {9102, aulaGuardada(9102)}, {9103, aulaGuardada(9103)}};
    desenhos_ = {{QStringLiteral("Bola"), desenhoGuardado(QStringLiteral("Bola"))},
                 {QStringLiteral("Da Ana"), desenhoGuardado(QStringLiteral("Da Ana"))}};
    arquivos_ = {{QStringLiteral("a.vdx"), arquivoGuardado(QStringLiteral("a.vdx"))},
                 {QStringLiteral("b.vdx"), arquivoGuardado(QStringLiteral("b.vdx"))}};

    p_ = std::make_unique<DrawingCore>();
    // The screen is built after the core it refers to.
    tela_ = std::make_unique<TelaDoModelo>(*p_);
    p_->setTela(tela_.get());
    // Set to do nothing, so the hub's end only closes the screen.
    p_->encerraPrograma = [] {};
    const QString opcoes = modo == Modo::Autoria ? QStringLiteral("/Hook: /MT:")
                           : modo == Modo::Livre ? QStringLiteral("/Hook: /user:")
                                                 : QStringLiteral("/Hook:");
    RC_ASSERT(p_->inicia(QStringLiteral("/cfg:") + cfg + QLatin1Char(' ') + opcoes));
  }
  ~Mundo() {
    // The screen goes before the core it refers to.
    tela_.reset();
    p_.reset();
  }

  Modo modo() const { return modo_; }
  QStringList nomesDeDesenhos() const { return desenhos_.keys(); }
  QStringList nomesDeArquivos() const { return arquivos_.keys(); }
  bool mostra() const { return mostrado_; }
  bool fechado() const { return fechado_; }

  // --- the steps ---

  void aula(int codigo, int resposta) {
    // In pupil mode the lesson is sent with /al:7, so it opens for pupil 7.
    const QString texto =
        QString::number(codigo) + (modo_ == Modo::Aluno ? QStringLiteral(" /al:7") : QString());
    const bool segue = pergunta(resposta, [&] {
      // The lesson arrives as hub message text. Its handling may still be running, so espera waits
      // for the gate.
      RC_ASSERT(p_->TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto));
      espera();
    });
    // The model shows what it holds as stored for that lesson.
    if (segue) mostra(Item{Item::Aula, QString::number(codigo)}, aulas_.value(codigo));
  }

  void retangulo(int x, int y) {
    if (!mostrado_) return;
    Ferramentas& f = p_->ferramentas();
    ObjetosDesenho& o = p_->objetos();
    // The drawing ends an open text entry before it takes the press.
    if (o.TextoNovo || o.TextoEmEdicao) o.encerraEntrada();
    f.CmdObjeto_Click(tipo::Retangulo);
    f.D_MouseDown(1, 0, x, y);
    f.SetaForma(0);
    f.paraOperacoes();
    // The new rectangle is the last object. Its key is read back from the editor, so the tool's
    // default size need not be known here.
    const int id = o.Tot_Objetos();
    mostrado_objetos_ << objeto(o.Tipo(id), o.Xi(id), o.Yi(id), o.Xf(id), o.Yf(id), o.Detalhes(id));
    // Kept sorted because mostradoAgora sorts too.
    mostrado_objetos_.sort();
    mudou_ = true;
  }

  void apaga() {
    if (!mostrado_) return;
    ObjetosDesenho& o = p_->objetos();
    for (int id = 1; id <= o.Tot_Objetos(); ++id) {
      if (o.objeto(id).Excluido) continue;
      // removeOne drops a single copy, so two equal objects are still counted right.
      mostrado_objetos_.removeOne(objeto(o.Tipo(id), o.Xi(id), o.Yi(id), o.Xf(id), o.Yf(id), o.Detalhes(id)));
      o.Seleciona(id);
      p_->ferramentas().CmdExclui_Click();
      mudou_ = true;
      return;
    }
  }

  // "Salvar", with the database refusing its first write of the drawing's header when recusada.
  void salva(bool recusada) {
    // A free drawing saves to a file, so there is no database write to refuse.
    if (!mostrado_ || (recusada && modo_ == Modo::Livre)) return;
    // Sets the name and file a save may ask for.
    proximosNomes();
    std::unique_ptr<TableFaults> falhas;
    if (recusada) {
      BD& banco = modo_ == Modo::Autoria ? p_->bancos().BancoDesenho : p_->bancos().BancoCadastros;
      // With that database closed there is no write to refuse, and the step is skipped.
      if (!banco.Source().isOpen()) return;
      falhas = std::make_unique<TableFaults>(banco.Source());
      // Only the header table DS_Desenhos fails; its first write is refused.
      falhas->failWrite(QStringLiteral("DS_Desenhos"));
    }
    const int antes = caixas_.shown().size();
    // Authoring saves with the end-of-assembly button, and the other modes with Salvar.
    if (modo_ == Modo::Autoria)
      p_->CmdFimMontagem_Click();
    else
      p_->ImgSalvar_Click();
    espera();
    // After a refusal the model keeps the old storage and mudou_ stays true. The next confere then
    // expects untouched storage and an editor still marked changed.
    if (recusada) {
      RC_ASSERT(falhas->failed() == 1);
      RC_ASSERT(caixas_.shown().size() > antes);  // the refusal was said
      return;
    }
    guardaMostrado();
  }

  void abre(int qual, int resposta) {
    if (modo_ == Modo::Autoria) return;
    const QStringList nomes = modo_ == Modo::Aluno ? nomesDeDesenhos() : nomesDeArquivos();
    // qual runs from 0 to 8 and wraps over however many names the model holds, which grows with
    // each new save.
    const QString nome = nomes.value(qual % nomes.size());
    bool aberto = false;
    const bool segue = pergunta(resposta, [&] {
      // The open runs only inside antesDeAbrir's continuation. aberto records whether it was
      // reached.
      p_->antesDeAbrir([&] {
        aberto = modo_ == Modo::Aluno ? p_->abreDesenhoAluno(nome) : p_->abreArquivo(arquivo(nome));
      });
      espera();
    });
    // The open must run exactly when the question let the step go on.
    RC_ASSERT(aberto == segue);
    if (!segue) return;
    if (modo_ == Modo::Aluno)
      mostra(Item{Item::Desenho, nome}, desenhos_.value(nome));
    else
      mostra(Item{Item::Arquivo, nome}, arquivos_.value(nome));
  }

  void fimDoHub(int resposta) {
    // The hub's end is closed only if the question lets it go on.
    fechado_ = pergunta(resposta, [&] {
      RC_ASSERT(p_->TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
      espera();
    });
    // The screen must be closed exactly when the model says the hub's end went through.
    RC_ASSERT(tela_->fechada == fechado_);
  }

  // --- the checks ---

  void confere() {
    for (auto it = aulas_.cbegin(); it != aulas_.cend(); ++it)
      RC_ASSERT(aulaGuardada(it.key()) == it.value());
    // Pupil 7 must own exactly the drawings the model names. Both lists are sorted, so no extra
    // drawing from another item or a refused save can hide.
    RC_ASSERT(desenhosDoAluno() == QStringList(desenhos_.keys()));
    for (auto it = desenhos_.cbegin(); it != desenhos_.cend(); ++it)
      RC_ASSERT(desenhoGuardado(it.key()) == it.value());
    for (auto it = arquivos_.cbegin(); it != arquivos_.cend(); ++it)
      RC_ASSERT(arquivoGuardado(it.key()) == it.value());
    // Before anything is shown, or after the hub's end, only storage is checked.
    if (!mostrado_ || fechado_) return;
    // What is shown is the item's, and is the item shown.
    RC_ASSERT(mostradoAgora() == mostrado_objetos_);
    // The editor's own changed flag must match the model's.
    RC_ASSERT(p_->alterado() == mudou_);
    const EstadoEditor& e = p_->estado();
    switch (item_.tipo) {
      case Item::Aula:
        // A lesson is shown by its code and carries no drawing name.
        RC_ASSERT(QString::number(qRound(e.CodigoAula)) == item_.nome);
        RC_ASSERT(!e.DesenhoNomeado);
        break;
      case Item::Desenho:
        RC_ASSERT(e.NomeDesenho == item_.nome);
        RC_ASSERT(e.DesenhoNomeado);
        break;
      case Item::Arquivo:
        // A file is shown under its full path in NomeDesenho.
        RC_ASSERT(e.NomeDesenho == arquivo(item_.nome));
        RC_ASSERT(e.DesenhoNomeado);
        break;
    }
  }

 private:
  struct Item {
    enum Tipo { Aula, Desenho, Arquivo } tipo = Aula;
    QString nome;  // the lesson's code, the pupil's drawing's name, the file's name
  };

  QString arquivo(const QString& nome) const { return pasta_ + QLatin1Char('/') + nome; }

  void espera() {
    // Waits until the gate is no longer busy, and fails the property if it never gets there.
    RC_ASSERT(waitFor([&] { return !p_->gate().busy(); }));
  }

  // A step that replaces the drawing shown: the question about unsaved work
  // comes exactly when the model holds some, answered as given; Yes saves,
  // No drops the work, Cancel keeps it. True when the step went on.
  bool pergunta(int resposta, const std::function<void()>& passo) {
    // Names are set first, so a Yes that saves a new item uses the current ones.
    proximosNomes();
    // The one answer given to whatever boxes this step shows.
    caixas_.setAnswers({resposta});
    const qsizetype antes = caixas_.shown().size();
    // There is unsaved work only when something is shown and changed.
    const bool pendente = mostrado_ && mudou_;
    passo();
    // Only the first box shown after the step started counts, and only if it is the save question.
    const bool perguntou = caixas_.shown().size() > antes && caixas_.shown()[antes].prompt == kSalvar;
    RC_ASSERT(perguntou == pendente);
    if (!perguntou) return true;
    // Cancel keeps the item shown and its unsaved work as they were.
    if (resposta == vbCancel) return false;
    // Yes stores the shown objects where the editor's save would put them.
    if (resposta == vbYes) guardaMostrado();
    return true;
  }

  // What a save stores where the item shown is saved; a pupil's lesson drawing
  // becomes his new drawing, a free drawing without a file goes to a new file.
  void guardaMostrado() {
    switch (item_.tipo) {
      case Item::Aula:
        if (modo_ == Modo::Autoria) {
          aulas_[item_.nome.toInt()] = mostrado_objetos_;
        } else if (modo_ == Modo::Aluno) {
          desenhos_[tela_->nome] = mostrado_objetos_;
          // The pupil's new drawing becomes the item shown, so later saves update it by name.
          item_ = Item{Item::Desenho, tela_->nome};
          // The counter moves on, so the next new item gets a fresh name and file.
          ++novos_;
        } else {
          // The file is keyed by its name without the folder, like the files written at start.
          arquivos_[nomeDe(tela_->arquivo)] = mostrado_objetos_;
          ++novos_;
        }
        break;
      case Item::Desenho: desenhos_[item_.nome] = mostrado_objetos_; break;
      case Item::Arquivo: arquivos_[item_.nome] = mostrado_objetos_; break;
    }
    mudou_ = false;
  }
  void proximosNomes() {
    // Gives "Novo N" for a new pupil drawing and novoN.vdx in the folder for a new file, with N
    // from novos_.
    tela_->nome = QStringLiteral("Novo %1").arg(novos_);
    tela_->arquivo = arquivo(QStringLiteral("novo%1.vdx").arg(novos_));
  }
  static QString nomeDe(const QString& caminho) { return QFileInfo(caminho).fileName(); }

  void mostra(const Item& item, const Objetos& objetos) {
    item_ = item;
    mostrado_ = true;
    mostrado_objetos_ = objetos;
    // A freshly shown item starts unchanged.
    mudou_ = false;
  }

  // Reads the editor's live objects, skipping those marked deleted.
  Objetos mostradoAgora() {
    ObjetosDesenho& o = p_->objetos();
    Objetos r;
    for (int id = 1; id <= o.Tot_Objetos(); ++id)
      if (!o.objeto(id).Excluido)
        r << objeto(o.Tipo(id), o.Xi(id), o.Yi(id), o.Xf(id), o.Yf(id), o.Detalhes(id));
    r.sort();
    return r;
  }

  Objetos consulta(const QString& banco, const QString& sql) {
    Objetos r;
    // Each call opens its own connection under a unique name, so it never clashes with the
    // editor's connections.
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QLatin1Char('/') + banco);
      db.open();
      QSqlQuery q(db);
      q.exec(sql);
      while (q.next())
        r << objeto(q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                    q.value(4).toDouble(), q.value(5).toString());
    }
    // The inner block ends the connection and query before removeDatabase drops the name.
    QSqlDatabase::removeDatabase(c);
    r.sort();
    return r;
  }
  Objetos aulaGuardada(int codigo) {
    // Objects of one lesson, by its DS_Cod, in Zudozir.MDB.
    return consulta(
        QStringLiteral("Zudozir.MDB"),
        QStringLiteral("SELECT TP_Cod, OB_X1, OB_Y1, OB_X2, OB_Y2, OB_Detalhe FROM OB_Objetos WHERE "
                       "DS_Cod = %1")
            .arg(codigo));
  }
  Objetos desenhoGuardado(const QString& nome) {
    // Objects of pupil 7's drawing with that name, found through its DS_Desenhos row.
    return consulta(
        QStringLiteral("CADASTROS.MDB"),
        QStringLiteral("SELECT o.TP_Cod, o.OB_X1, o.OB_Y1, o.OB_X2, o.OB_Y2, o.OB_Detalhe FROM OB_Objetos "
                       "o JOIN DS_Desenhos d ON d.DS_Cod = o.DS_Cod WHERE d.AL_Cod = 7 AND d.DS_Nome = '%1'")
            .arg(nome));
  }
  // Names of pupil 7's drawings in CADASTROS.MDB, sorted.
  QStringList desenhosDoAluno() {
    QStringList nomes;
    executaConsulta(pasta_ + QStringLiteral("/CADASTROS.MDB"),
                    QStringLiteral("SELECT DS_Nome FROM DS_Desenhos WHERE AL_Cod = 7 ORDER BY DS_Nome"),
                    nomes);
    return nomes;
  }
  Objetos arquivoGuardado(const QString& nome) {
    Desenho d;
    Le_Texto_Desenho(utilTexto().LeArquivo(arquivo(nome)), d);
    Objetos r;
    // Index 0 is skipped and empty slots with TP_Cod 0 are left out.
    for (int i = 1; i <= limite(d.Objetos); ++i) {
      const ObjetoAula& o = d.Objetos[i];
      if (o.TP_Cod != 0) r << objeto(o.TP_Cod, o.OB_X1, o.OB_Y1, o.OB_X2, o.OB_Y2, o.OB_Detalhe);
    }
    r.sort();
    return r;
  }

  Modo modo_;
  QTemporaryDir dir_;
  QString pasta_;
  // Records every box shown and answers it from the list setAnswers gives.
  RecordingMessageBoxes caixas_;
  std::unique_ptr<DrawingCore> p_;
  std::unique_ptr<TelaDoModelo> tela_;
  QMap<int, Objetos> aulas_;
  QMap<QString, Objetos> desenhos_;
  QMap<QString, Objetos> arquivos_;
  Item item_;
  // False until the first item is shown. Edits and saves before that are skipped.
  bool mostrado_ = false;
  Objetos mostrado_objetos_;
  // True while the shown item holds work the model has not stored.
  bool mudou_ = false;
  bool fechado_ = false;
  // Starts at 1 and numbers the new pupil drawings and files.
  int novos_ = 1;
};

enum class Acao { Aula, Retangulo, Apaga, Salva, SalvaRecusada, Abre };

RC_GTEST_PROP(ItensDoEditor, EveryStoredDrawingHoldsWhatWasSavedIntoItAndWhatIsShownIsTheItemShown, ()) {
  // Each run draws one mode and keeps it for every step.
  const Modo modo = *rc::gen::element(Modo::Autoria, Modo::Aluno, Modo::Livre);
  Mundo m(modo);
  const auto resposta = [] { return *rc::gen::element(vbYes, vbNo, vbCancel); };
  // The first lesson opens with nothing shown, so no question comes and the Yes goes unused.
  m.aula(*rc::gen::element(9101, 9102, 9103), vbYes);
  m.confere();
  // 1 to 14 random steps follow, each checked by confere.
  const int passos = *rc::gen::inRange(1, 14);
  for (int i = 0; i < passos; ++i) {
    switch (*rc::gen::element(Acao::Aula, Acao::Retangulo, Acao::Apaga, Acao::Salva, Acao::SalvaRecusada,
                              Acao::Abre)) {
      case Acao::Aula: m.aula(*rc::gen::element(9101, 9102, 9103), resposta()); break;
      // Rectangles are placed anywhere from 0 to 900 on each axis.
      case Acao::Retangulo: m.retangulo(*rc::gen::inRange(0, 900), *rc::gen::inRange(0, 900)); break;
      case Acao::Apaga: m.apaga(); break;
      case Acao::Salva: m.salva(false); break;
      case Acao::SalvaRecusada: m.salva(true); break;
      // abre wraps 0 to 8 over the names it has.
      case Acao::Abre: m.abre(*rc::gen::inRange(0, 8), resposta()); break;
    }
    m.confere();
  }
  // Some runs also end with the hub's end, checked once more after it.
  if (*rc::gen::arbitrary<bool>()) {
    m.fimDoHub(resposta());
    m.confere();
  }
}

}  // namespace
}  // namespace tavelo::test
