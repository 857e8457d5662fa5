// The drawing editor's lesson road: loading a 200-object lesson from a
// Zudozir.MDB of 5,000 lessons, painting it, and its drawing text both ways.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/schema/schema.h"
#include "common/util/util_texto.h"
#include "drawing/core/editor/ferramentas.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/gravacao.h"
#include "drawing/core/model/servicos.h"
#include "drawing/core/model/texto_desenho.h"
#include "drawing/core/state.h"
#include "drawing/forms/control/zudozir.h"

namespace {

using namespace tavelo;
using namespace tavelo::drawing;

constexpr int kAulas = 5000;
constexpr int kAulaGrande = 2500;

// 5,000 lessons of 10 objects each, lesson 2500 with 200 of every type.
struct Instalacao {
  QTemporaryDir dir;
  // The configuration points RUVO_MDB and RUVO_MM at the temporary directory, where the lesson
  // database and Zudozir.MDB are made.
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forDrawingEditor()};

  Instalacao() {
    cfg.SetaCFG(QStringLiteral("RUVO_MDB=%1\r\nRUVO_MM=%1\r\n").arg(dir.path()));
    schema::criaBancoAulas(QDir(dir.path()).filePath("RUVO.MDB"));
    const QString arquivo = QDir(dir.path()).filePath("Zudozir.MDB");
    schema::criaBancoDesenhos(arquivo);
    {
      // The connection is used inside its own block, so the QSqlDatabase object is gone before
      // removeDatabase is called below.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
      db.setDatabaseName(arquivo);
      db.open();
      // All 5,000 lessons and their objects go in as one transaction.
      db.transaction();
      QSqlQuery cab(db), obj(db);
      cab.prepare(QStringLiteral("INSERT INTO DS_Desenhos VALUES (?, 0, 0, ?, 'cena')"));
      obj.prepare(QStringLiteral("INSERT INTO OB_Objetos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"));
      for (int a = 1; a <= kAulas; ++a) {
        cab.addBindValue(a);
        // 1 + a % 14 stays in 1 to 14.
        cab.addBindValue(1 + a % 14);
        cab.exec();
        const int n = a == kAulaGrande ? 200 : 10;
        for (int i = 1; i <= n; ++i) {
          // Type = 1 + i % 10, so i = 1 to 9 give types 2 to 10 and i = 10 gives 1. The 200
          // objects of the big lesson therefore hold 20 of each type.
          const int tipo = 1 + i % 10;
          // The bound values are, in order: the lesson, the object index, the reversed index, the
          // type, 1 + i % 14, a text only for type 9, and four numbers. For i = 200 those four
          // numbers are 900, 650, 1000 and 730.
          for (const QVariant& v :
               {QVariant(a), QVariant(i), QVariant(n + 1 - i), QVariant(tipo), QVariant(1 + i % 14),
                QVariant(tipo == 9 ? QStringLiteral("Texto %1;14").arg(i) : QString()), QVariant(i * 4.5),
                QVariant(i * 3.25), QVariant(i * 4.5 + 100), QVariant(i * 3.25 + 80)})
            obj.addBindValue(v);
          obj.exec();
        }
      }
      db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
  }
};

// Built once, on the first call, and shared by every benchmark. The writes made by the saves stay
// in place for the benchmarks that run after them.
Instalacao& instalacao() {
  static Instalacao i;
  return i;
}

void BM_CarregaAula200de5000(benchmark::State& state) {
  Instalacao& inst = instalacao();
  Desenho d;
  BancosDesenho bancos(inst.cfg);
  if (!bancos.Abre_Bancos(d)) state.SkipWithError("the databases did not open");
  for (auto _ : state) {
    // The code is set anew every round before it is handed to Carrega_Aula.
    float codigo = kAulaGrande;
    // A true result from Carrega_Aula is taken as the failure here. aulaGrande and
    // BM_GravaDesenho200 read it the same way.
    if (Carrega_Aula(codigo, d, bancos)) state.SkipWithError("the load failed");
    benchmark::DoNotOptimize(d.Objetos.size());
  }
  state.counters["objetos"] = double(limite(d.Objetos));
}
BENCHMARK(BM_CarregaAula200de5000)->Unit(benchmark::kMillisecond);

// The lesson put on the control and drawn into an image of 640 by 480.
void BM_PintaAula200(benchmark::State& state) {
  Instalacao& inst = instalacao();
  Desenho d;
  BancosDesenho bancos(inst.cfg);
  float codigo = kAulaGrande;
  if (!bancos.Abre_Bancos(d) || Carrega_Aula(codigo, d, bancos)) state.SkipWithError("the load failed");
  ServicosEditor servicos(bancos, inst.cfg);
  ObjetosDesenho objetos(d, servicos);
  Zudozir controle(objetos);
  controle.resize(640, 480);
  for (auto _ : state) {
    // Each round clears the store and loads it again from the drawing, then renders the image.
    objetos.Apaga();
    objetos.Carrega_Vetor();
    benchmark::DoNotOptimize(controle.imagem());
  }
}
BENCHMARK(BM_PintaAula200)->Unit(benchmark::kMillisecond);

Desenho& aulaGrande() {
  // The big lesson is loaded once. The text benchmarks and Loja all start from this copy.
  static Desenho d = [] {
    Desenho x;
    BancosDesenho bancos(instalacao().cfg);
    float codigo = kAulaGrande;
    // A load that fails leaves the drawing empty, which the measures then show.
    if (bancos.Abre_Bancos(x) && Carrega_Aula(codigo, x, bancos)) x = Desenho{};
    return x;
  }();
  return d;
}

void BM_TextoEscreve200(benchmark::State& state) {
  const Desenho& d = aulaGrande();
  for (auto _ : state) benchmark::DoNotOptimize(Monta_Texto_Desenho(d));
}
BENCHMARK(BM_TextoEscreve200)->Unit(benchmark::kMicrosecond);

void BM_TextoLe200(benchmark::State& state) {
  // The text is written once, outside the timed loop. Each round reads it into a fresh drawing.
  const QString texto = Monta_Texto_Desenho(aulaGrande());
  for (auto _ : state) {
    Desenho d;
    Le_Texto_Desenho(texto, d);
    benchmark::DoNotOptimize(d.Objetos.size());
  }
  state.counters["bytes"] = double(texto.size());
}
BENCHMARK(BM_TextoLe200)->Unit(benchmark::kMicrosecond);

// The store of the big lesson, its texts measured by a widget's font.
struct Loja {
  // Members are built in the order they are declared, and objetos refers to d and servicos while
  // controle refers to objetos. Reordering them would hand over members that are not yet built.
  ServicosDesenho servicos;
  // d is a copy, so edits made through the store leave aulaGrande's drawing unchanged.
  Desenho d = aulaGrande();
  ObjetosDesenho objetos{d, servicos};
  Zudozir controle{objetos};
  Loja() {
    controle.resize(640, 480);
    objetos.Carrega_Vetor();
  }
};

void BM_ProcuraEntre200(benchmark::State& state) {
  Loja l;
  int i = 0;
  for (auto _ : state) {
    // The point changes every round: i = 3 searches at (3, 21), and both values wrap at 1,000.
    benchmark::DoNotOptimize(l.objetos.Procura(i % 1000, (i * 7) % 1000));
    ++i;
  }
}
BENCHMARK(BM_ProcuraEntre200)->Unit(benchmark::kMicrosecond);

// A pick with the move tool, 1,000 pointer moves, the drop.
void BM_Move1000(benchmark::State& state) {
  Loja l;
  MarcasEventos marcas;
  EstadoEditor estado;
  Ferramentas f(l.objetos, l.d, marcas, estado);
  for (auto _ : state) {
    // The move tool is chosen again every round, before the pick at (50, 40).
    f.CmdMove_Click();
    f.D_MouseDown(1, 0, 50, 40);
    if (!f.MovendoObjeto) state.SkipWithError("nothing was picked up");
    // There are 999 moves here plus the return below, which makes 1,000 moves.
    for (int k = 0; k < 999; ++k) f.D_MouseMove(0, 0, 100 + k % 600, 80 + k % 400);
    // Back where it was picked up, so that every round picks the same object.
    f.D_MouseMove(0, 0, 50, 40);
    // The second press drops the object that was picked up.
    f.D_MouseDown(1, 0, 50, 40);
  }
}
BENCHMARK(BM_Move1000)->Unit(benchmark::kMillisecond);

// A text's handle dragged through 1,000 pointer moves: every move re-fits its font size.
void BM_RedimensionaTexto1000(benchmark::State& state) {
  Loja l;
  MarcasEventos marcas;
  EstadoEditor estado;
  Ferramentas f(l.objetos, l.d, marcas, estado);
  int texto = 0;
  // Finds the first text object, counting from 1. If there is none, texto stays 0.
  for (int i = 1; i <= l.objetos.Tot_Objetos() && texto == 0; ++i)
    if (l.objetos.Tipo(i) == tipo::Texto) texto = i;
  for (auto _ : state) {
    l.objetos.Seleciona(texto);
    f.D_ClickSelecao(2);
    // The pointer runs from 20 to 319 past the text's Xi, with y fixed at 500.
    for (int k = 0; k < 1000; ++k) f.D_MouseMove(0, 0, l.objetos.Xi(texto) + 20 + k % 300, 500);
    f.D_ClickSelecao(2);
  }
}
BENCHMARK(BM_RedimensionaTexto1000)->Unit(benchmark::kMillisecond);

// The 200-object lesson stored again into the Zudozir.MDB of 5,000 lessons.
void BM_GravaAula200de5000(benchmark::State& state) {
  Instalacao& inst = instalacao();
  Desenho d;
  BancosDesenho bancos(inst.cfg);
  float codigo = kAulaGrande;
  if (!bancos.Abre_Bancos(d) || Carrega_Aula(codigo, d, bancos)) state.SkipWithError("the load failed");
  // Here a true result from Grava_Aula means the save worked, unlike with Carrega_Aula.
  for (auto _ : state)
    if (!Grava_Aula(kAulaGrande, d, bancos)) state.SkipWithError("the save failed");
}
BENCHMARK(BM_GravaAula200de5000)->Unit(benchmark::kMillisecond);

// A pupil's 200-object drawing saved as a new drawing, then updated.
void BM_GravaDesenho200(benchmark::State& state) {
  Instalacao& inst = instalacao();
  // RUVO_CAD is added after the current configuration text, pointing at the same temporary
  // directory.
  inst.cfg.SetaCFG(inst.cfg.textoConfiguracao() + QStringLiteral("RUVO_CAD=%1\r\n").arg(inst.dir.path()));
  // The register holds the pupil: a drawing is filed only under a registered pupil.
  const QString cadastros = QDir(inst.dir.path()).filePath(QStringLiteral("cadastros.MDB"));
  schema::criaBancoCadastros(cadastros);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_aluno"));
    db.setDatabaseName(cadastros);
    db.open();
    // OR IGNORE keeps an existing pupil 7, so the row is not inserted twice.
    QSqlQuery(db).exec(QStringLiteral("INSERT OR IGNORE INTO AL_Alunos VALUES (7, 'Ana')"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_aluno"));
  Desenho d;
  BancosDesenho bancos(inst.cfg);
  float codigo = kAulaGrande;
  const bool abertos =
      bancos.Abre_Bancos(d) && !Carrega_Aula(codigo, d, bancos) && bancos.Carrega_Desenhos_Aluno(7);
  // desenho starts at 0 for the first save, the one called with true. The timed rounds then call
  // with false using the same variable.
  float desenho = 0;
  if (!abertos ||
      !Grava_Desenho(desenho, QStringLiteral("bench"), 7, 1, true, d, OrigemDesenho{kAulaGrande}, bancos)) {
    state.SkipWithError("the first save failed");
    return;
  }
  for (auto _ : state)
    if (!Grava_Desenho(desenho, QStringLiteral("bench"), 7, 1, false, d, OrigemDesenho{kAulaGrande}, bancos))
      state.SkipWithError("the save failed");
}
BENCHMARK(BM_GravaDesenho200)->Unit(benchmark::kMillisecond);

// The 200-object drawing written to a ".vdx" file and read back from it.
void BM_ArquivoVdx200(benchmark::State& state) {
  const Desenho& d = aulaGrande();
  const QString arquivo = QDir(instalacao().dir.path()).filePath(QStringLiteral("bench.vdx"));
  for (auto _ : state) {
    // Each round writes the whole text to the file and reads it back through the same text
    // utility.
    utilTexto().GravaArquivo(arquivo, Monta_Texto_Desenho(d));
    Desenho lido;
    Le_Texto_Desenho(utilTexto().LeArquivo(arquivo), lido);
    benchmark::DoNotOptimize(lido.Objetos.size());
  }
}
BENCHMARK(BM_ArquivoVdx200)->Unit(benchmark::kMillisecond);

}  // namespace
