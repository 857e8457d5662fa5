// Random sequences of books opened by every route the viewer has (the hub's
// books and its end, "Próxima"; in authoring the author's typing and "Gravar a
// Aula" taken, refused or answered "Não"), against a model kept from the
// reader's and author's side: after every step each book the lesson editor
// holds is that book with the author's edits and nothing of another, and what
// the window shows (title, grid, pages) is the book shown.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <rapidcheck.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "books/core/book.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "support/fake_hub.h"
#include "tests/books/forms/form_fixture.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::textoLivro;

// Books whose headers differ: two of them empty (a book of one line, one
// column and no title).
struct LivroModelo {
  int codigo;
  const char* cabecalho;
  int linhas, colunas;
  const char* titulo;
  int paginas;
};
const LivroModelo kLivros[] = {
    {601, "3-2<$>Primeiro", 3, 2, "Primeiro", 2}, {602, "", 1, 1, "", 3},
    {603, "1-1<$>Terceiro", 1, 1, "Terceiro", 1}, {604, "", 1, 1, "", 2},
    {605, "2-1<$>Quinto", 2, 1, "Quinto", 4},
};

// Activity 3: a layout that keeps the header's grid (activity 2 is one page a screen).
QString textoDe(const LivroModelo& l) {
  return textoLivro(l.codigo, QString::fromUtf8(l.cabecalho), QString(), paginasNumeradas(l.paginas), 3, 1);
}

// The book on screen: which one, and what the author typed onto page 1.
struct EmTela {
  const LivroModelo* livro = nullptr;
  QString digitado;      // typed since the book came
  QString enviadoAntes;  // typed and already taken by the editor
  QString pagina1() const { return QStringLiteral("Página 1") + enviadoAntes + digitado; }
};

struct Passo {
  int tipo = 0, a = 0;
};

// Shown in a counterexample.
void showValue(const Passo& p, std::ostream& os) { os << "{" << p.tipo << " " << p.a << "}"; }

rc::Gen<Passo> passo() {
  return rc::gen::build<Passo>(rc::gen::set(&Passo::tipo, rc::gen::inRange(0, 7)),
                               rc::gen::set(&Passo::a, rc::gen::inRange(0, 100)));
}

// The figure pickers this test process started and that still run: a program
// test leaves none behind. Pickers of tests running beside it are not counted.
int seletores() {
  int n = 0;
  const QByteArray eu = QByteArray::number(QCoreApplication::applicationPid());
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "lumbra") continue;
    // "pid (comm) state ppid ...": the parent follows the name's closing parenthesis.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray linha = stat.readAll();
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() > 1 && campos[1] == eu) ++n;
  }
  return n;
}

class SequenciaDeLivros : public test::FormFixture {
 protected:
  void SetUp() override {
    test::FormFixture::SetUp();
    seletoresAntes_ = seletores();
  }
  void TearDown() override {
    EXPECT_EQ(seletores(), seletoresAntes_) << "a figure picker outlived the test";
    test::FormFixture::TearDown();
  }
  int seletoresAntes_ = 0;

  // What the window shows is the book on screen.
  void confereTela(const EmTela& t) {
    F_Livro& f = f_->livro();
    RC_ASSERT(f.tituloDoLivro() == QString::fromUtf8(t.livro->titulo));
    RC_ASSERT(estado().livro.Linhas == t.livro->linhas);
    RC_ASSERT(estado().livro.Colunas == t.livro->colunas);
    RC_ASSERT(estado().livro.NPaginas() == t.livro->paginas);
    RC_ASSERT(estado().livro.page(1).Texto == t.pagina1());
    for (int k = 2; k <= t.livro->paginas; ++k)
      RC_ASSERT(estado().livro.page(k).Texto == QStringLiteral("Página %1").arg(k));
  }
  // What the editor holds of a book is that book: its own header, its pages,
  // the author's typing on page 1.
  static void confereEnviado(const QString& texto, const LivroModelo& l, const QString& pagina1) {
    lesson::Aula a;
    QString t = texto;
    RC_ASSERT(a.Le_TextoAula(t).accepted);
    RC_ASSERT(qRound(a.CodAula) == l.codigo);
    RC_ASSERT(a.Pecas(1, 1).Texto == headerText(l.linhas, l.colunas, QString::fromUtf8(l.titulo)));
    RC_ASSERT(a.Pecas.ubound(1) == l.paginas + 1);
    RC_ASSERT(a.Pecas(2, 1).Texto == pagina1);
    for (int k = 2; k <= l.paginas; ++k)
      RC_ASSERT(a.Pecas(k + 1, 1).Texto == QStringLiteral("Página %1").arg(k));
  }
};

TEST_F(SequenciaDeLivros, AuthoringSendsEachBookItsOwn) {
  const bool ok = rc::check("authoring sequences", [this] {
    const std::vector<Passo> passos =
        *rc::gen::container<std::vector<Passo>>(std::size_t(*rc::gen::inRange(3, 20)), passo());
    F_Livro& f = abre("/MT:");
    caixas_.clear();
    std::unique_ptr<tavelo::test::FakeHub> editor;
    std::map<int, QString> modelo;  // the last page 1 the editor took, by book
    std::optional<EmTela> tela;
    std::optional<const LivroModelo*> espera;
    int fimAntes = encerrado_;
    auto abreLivro = [&](const LivroModelo* l) {
      EmTela t;
      t.livro = l;
      tela = t;
    };
    for (const Passo& s : passos) {
      if (encerrado_ != fimAntes) break;
      switch (s.tipo) {
        case 0:
        case 1: {  // the hub sends a book
          const LivroModelo* l = &kLivros[std::size_t(s.a) % std::size(kLivros)];
          recebe(textoDe(*l));
          if (tela && !tela->digitado.isEmpty())
            espera = l;
          else
            abreLivro(l);
          break;
        }
        case 2:
        case 3: {  // the author types at the end of page 1
          if (!tela) break;
          const QString texto = QStringLiteral(" %1").arg(s.a % 10);
          f.Txt[0]->moveCursor(QTextCursor::End);
          QTest::keyClicks(f.Txt[0], texto);
          tela->digitado += texto;
          break;
        }
        case 4:
        case 5: {  // "Gravar a Aula": "Sim" with the editor open or not, or "Não"
          if (!tela) break;
          const int resposta = s.a % 3;
          if (resposta == 1)
            editor.reset();
          else if (!editor)
            editor = std::make_unique<tavelo::test::FakeHub>(caption::LessonEditor);
          if (editor) editor->clear();
          caixas_.setNextAnswer(resposta == 2 ? vbNo : vbYes);
          clica("Salva");
          RC_ASSERT(tavelo::test::waitGateIdle());
          if (resposta == 0) {
            RC_ASSERT(editor->count(MSG_GRAVA_AULA) == 1);
            const QString enviado = editor->texts(MSG_GRAVA_AULA)[0];
            confereEnviado(enviado, *tela->livro, tela->pagina1());
            modelo[tela->livro->codigo] = tela->pagina1();
            tela->enviadoAntes += tela->digitado;
            tela->digitado.clear();
            // A book that waited opens; the one just sent opens as sent.
            if (espera) {
              const LivroModelo* l = *std::exchange(espera, std::nullopt);
              if (l != tela->livro) abreLivro(l);
            }
          } else if (editor) {
            RC_ASSERT(editor->count(MSG_GRAVA_AULA) == 0);
          }
          break;
        }
        default: {  // the hub ends: the viewer ends unless edits are not taken yet
          const bool pendente = tela && !tela->digitado.isEmpty();
          core().TrataWM_COPYDATA(1, MSG_ENCERRA, QString());
          RC_ASSERT(tavelo::test::waitGateIdle());
          RC_ASSERT((encerrado_ != fimAntes) == !pendente);
          break;
        }
      }
      RC_ASSERT(tavelo::test::waitGateIdle());
      if (encerrado_ != fimAntes) break;
      RC_ASSERT(core().edicoesPendentes() == (tela && !tela->digitado.isEmpty()));
      if (tela) confereTela(*tela);
    }
    editor.reset();
    f_.reset();
  });
  EXPECT_TRUE(ok);
}

TEST_F(SequenciaDeLivros, ARunShowsEachBookItsOwn) {
  const bool ok = rc::check("run sequences", [this] {
    const std::vector<Passo> passos =
        *rc::gen::container<std::vector<Passo>>(std::size_t(*rc::gen::inRange(3, 20)), passo());
    F_Livro& f = abre("/Hook:");
    // The manager's window stays for the whole run: a hooked viewer looks for
    // its hub's window every second and ends once it is gone.
    QWidget gerente;
    gerente.setWindowTitle(caption::ScriptManager);
    const qint32 hub = ModKestal::handleOf(&gerente);
    std::optional<EmTela> tela;
    std::size_t seguinte = 0;
    for (const Passo& s : passos) {
      if (s.tipo % 2 == 0 || !tela) {  // the hub sends a book
        const LivroModelo* l = &kLivros[std::size_t(s.a) % std::size(kLivros)];
        recebe(textoDe(*l), hub);
        tela = EmTela{l, {}, {}};
      } else {  // "Próxima": the hub answers with the script's next book
        QPushButton* proxima = f.Operacao[0];
        RC_ASSERT(proxima->isVisible());
        QTest::mouseClick(proxima, Qt::LeftButton);
        RC_ASSERT(!f.isVisible());
        const LivroModelo* l = &kLivros[seguinte++ % std::size(kLivros)];
        recebe(textoDe(*l), hub);
        tela = EmTela{l, {}, {}};
      }
      RC_ASSERT(tavelo::test::waitGateIdle());
      RC_ASSERT(f.isVisible());
      confereTela(*tela);
    }
    f_.reset();
  });
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace tavelo::books
