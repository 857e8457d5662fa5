#include "tests/blocks/despachante_check.h"

#include <QByteArray>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

#include "blocks/core/blocks_core.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "support/text_mutation.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks::test {
namespace {

// Blocks of scripts of every lesson kind and length, none among them.
QList<QList<Roteiro>> blocos() {
  const Licao ruvo{"a", linhaAula(101), "Ruvo", "jogo.htm;O jogo"};
  const Licao calc{"c", "2610", "Calc"};
  const Licao html{"h", "(1,1)x<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>pagina.htm<SPÇ>", "HTML"};
  const Licao livro{"l", linhaAula(103), "Dicionario"};
  const Licao desenho{"d", "7", "Zudozir"};
  const Licao historia{"f", linhaAula(104), "Frel"};
  const Licao estranho{"x", linhaAula(105), "calc"};
  return {{Roteiro{"Um", "4001", {ruvo}}, Roteiro{"Dois", "4002", {ruvo, calc}},
           Roteiro{"Todos", "4003", {ruvo, html, livro, desenho, historia, estranho, calc}},
           Roteiro{"Vazio", "4004", {}}, Roteiro{"Sem código", "", {ruvo, ruvo}}},
          {Roteiro{"Outro", "5001", {calc, ruvo, ruvo}}}};
}

// The checks run in this process: boxes answered at once, documents not opened.
struct Ambiente {
  Ambiente() {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    setDocumentOpener(&documentos);
  }
  Instalacao inst;
  RecordingDocumentOpener documentos;
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// Statements on the pupils' database through a connection of the check's own.
QStringList sql(const QString& arquivo, const QString& comando) {
  const QString nome = QStringLiteral("despachante_check");
  QStringList linhas;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(arquivo);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(comando))
        while (q.next()) {
          QStringList c;
          for (int k = 0; k < 4; ++k) c << q.value(k).toString();
          linhas << c.join(QLatin1Char('\t'));
        }
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return linhas;
}

// Whose an answer text is expected to be, as the walk stood when it came.
struct Dono {
  qint32 roteiro = 0;
  qint32 aluno = 0;
  qint32 classe = 0;
};

}  // namespace

QStringList respostasSemente() {
  return {QString(),
          QStringLiteral("2,A;;;1"),
          QStringLiteral("5,A;7,E;3,A;;;2"),
          QStringLiteral("4,E;ALICE ERA;;0"),
          QStringLiteral("3,A,Ana;4,E,Bia;;;1;0;1"),
          QStringLiteral("12,A;;BOLA;3"),
          QStringLiteral("2610"),
          QStringLiteral("2610EXEC"),
          QStringLiteral("12345678"),
          QStringLiteral("9999"),
          QStringLiteral("9001"),
          QStringLiteral("0"),
          QStringLiteral("-7"),
          QStringLiteral("ESCONDE"),
          QStringLiteral("PRIMEIRA"),
          QStringLiteral("1#jogo.htm;O jogo")};
}

QString verificaMensagens(const std::uint8_t* dados, std::size_t tamanho) {
  Ambiente& a = ambiente();
  FakePrograms programas;
  programas.onStart(QStringLiteral("ruvo"), caption::Player);
  programas.onStart(QStringLiteral("calc"), caption::Calculator);
  programas.onStart(QStringLiteral("vudero"), caption::BookViewer);
  programas.onStart(QStringLiteral("zudozir"), caption::DrawingEditor);
  programas.onStart(QStringLiteral("frel"), caption::StoryBoard);
  NoHost host;
  BlocksCore core(host, programas);
  if (!core.LeParametros(QStringLiteral("/CD /CFG:") + a.inst.cfg()))
    return QStringLiteral("no configuration");
  core.AbreCadastro();
  core.iniciaEstado();
  const QString cadastros = a.inst.cadastros();
  sql(cadastros, QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
  sql(cadastros, QStringLiteral("DELETE FROM LG_LogAulas"));
  bool recusando = false;
  mDravin& st = core.estado();
  st.NomeDisc = QStringLiteral("Matemática");
  const QList<QList<Roteiro>> bs = blocos();
  const QStringList sementes = respostasSemente();
  const QStringList pedacos{QStringLiteral(","), QStringLiteral(";"),      QStringLiteral(":"),
                            QStringLiteral("A"), QStringLiteral("E"),      QStringLiteral("EXEC"),
                            QStringLiteral("#"), QStringLiteral("<TIPO>"), QStringLiteral("9")};

  std::size_t i = 0;
  auto byte = [&]() -> int { return i < tamanho ? dados[i++] : 0; };
  QString problema;
  // The answer texts of next, previous, end and result messages are unique
  // ("T<n>;"), so that each can be found in the rows; whose each one is.
  QMap<QString, Dono> coletadas;
  QStringList descartadas;
  int serial = 0;
  qint32 roteiroDaColeta = 0;
  while (i < tamanho && problema.isEmpty()) {
    const int op = byte();
    const int antes = st.AulaAtual;
    if (op % 16 == 0) {
      st.TextoBloco = textoBloco(bs[std::size_t(byte()) % std::size_t(bs.size())]);
      core.CarregaRoteiros();
    } else if (op % 16 == 1) {
      const int roteiro = byte() % 8;
      core.gate().run([&core, roteiro] { core.executaRoteiro(roteiro); });
    } else if (op % 16 == 2) {
      // The answer log refuses its writes, or takes them again.
      recusando = !recusando;
      sql(cadastros, recusando ? QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN "
                                                "SELECT RAISE(ABORT, 'recusado'); END")
                               : QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
    } else {
      const quint32 codigo = MSG_PRIMEIRA + quint32(byte()) % (MSG_ULTIMA - MSG_PRIMEIRA + 1);
      QString texto;
      const int escolha = byte();
      const bool resposta =
          codigo == MSG_PROXIMA || codigo == MSG_ANTERIOR || codigo == MSG_ENCERRA || codigo == MSG_HISTORICO;
      if (resposta) {
        texto = escolha % 5 == 0 ? QString() : QStringLiteral("T%1;").arg(++serial);
        // Collected or not, by the rules of the walk, and whose.
        bool coleta = false;
        Dono dono{st.CodRoteiro, st.CodAluno, st.CodClasse};
        const int rot = st.RotAtual;
        const bool temRoteiro =
            rot >= 1 && rot < st.VetRoteiros.size() && !st.VetRoteiros[rot].aulas.isEmpty();
        if (codigo == MSG_PROXIMA || codigo == MSG_ANTERIOR) {
          if (!temRoteiro) {
            coleta = true;
          } else {
            const int n = int(st.VetRoteiros[rot].aulas.size()) - 1;
            const int aula = std::clamp(st.AulaAtual + (codigo == MSG_PROXIMA ? 1 : -1), 0, n + 1);
            coleta = aula >= 1 && aula <= n;
            dono.roteiro = st.VetRoteiros[rot].codigo;
          }
        } else {
          coleta = !st.RespostasRoteiro.isEmpty();
          dono.roteiro = roteiroDaColeta;
        }
        coleta = coleta && st.CodAluno > 0 && !texto.isEmpty();
        if (coleta) {
          coletadas[texto] = dono;
          roteiroDaColeta = dono.roteiro;
        } else if (!texto.isEmpty()) {
          descartadas << texto;
        }
      } else if (escolha < 200) {
        texto = sementes[escolha % sementes.size()];
        QRandomGenerator rng{quint32(byte())};
        for (int m = escolha % 4; m > 0; --m) texto = tavelo::test::mutateWithPieces(texto, rng, pedacos, 8);
      } else {
        const int n = byte() % 48;
        texto = fromAnsi(QByteArray(reinterpret_cast<const char*>(dados + i),
                                    qsizetype(std::min<std::size_t>(std::size_t(n), tamanho - i))));
        i += std::size_t(texto.size());
      }
      core.recebe(codigo, texto);
    }
    // A block opened in the middle of a walk may leave the lesson number past
    // the new table; only a step the runner takes itself must stay within it.
    const int rot = st.RotAtual;
    if (st.AulaAtual != antes && rot >= 1 && rot < st.VetRoteiros.size() &&
        !st.VetRoteiros[rot].aulas.isEmpty()) {
      const int n = int(st.VetRoteiros[rot].aulas.size()) - 1;
      if (st.AulaAtual < 0 || st.AulaAtual > n + 1)
        problema =
            QStringLiteral("AulaAtual %1 outside script %2 of %3 lessons").arg(st.AulaAtual).arg(rot).arg(n);
    }
  }
  if (!problema.isEmpty()) return problema;
  // The program closes with the database taking writes again: what was
  // collected and what waited is written now.
  sql(cadastros, QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
  core.avisaFechamento();
  const QStringList linhas =
      sql(cadastros, QStringLiteral("SELECT RO_Cod, LG_Aluno, LG_Classe, LG_Resp FROM LG_LogAulas"));
  for (auto it = coletadas.cbegin(); it != coletadas.cend(); ++it) {
    const Dono& d = it.value();
    const bool escrita = d.roteiro > 0 && d.aluno > 0;
    const QString dono = QStringLiteral("%1\t%2\t%3\t").arg(d.roteiro).arg(d.aluno).arg(d.classe);
    int vezes = 0;
    for (const QString& l : linhas) {
      if (!l.contains(it.key())) continue;
      ++vezes;
      if (!l.startsWith(dono))
        return QStringLiteral("%1 misfiled: in row %2, expected %3").arg(it.key(), l, dono);
    }
    if (vezes != (escrita ? 1 : 0))
      return QStringLiteral("%1 written %2 times (expected %3)")
          .arg(it.key())
          .arg(vezes)
          .arg(escrita ? 1 : 0);
  }
  for (const QString& t : descartadas)
    for (const QString& l : linhas)
      if (l.contains(t)) return QStringLiteral("%1 was never collected but is in row %2").arg(t, l);
  return problema;
}

}  // namespace tavelo::blocks::test
