#include "tests/blocks/despachante_check.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <memory>

#include "blocks/core/zududo_core.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "support/text_mutation.h"
#include "tests/blocks/zududo_fixture.h"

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
  ZududoCore core(host, programas);
  if (!core.LeParametros(QStringLiteral("/CD /CFG:") + a.inst.cfg()))
    return QStringLiteral("no configuration");
  core.AbreCadastro();
  core.iniciaEstado();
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
  while (i < tamanho && problema.isEmpty()) {
    const int op = byte();
    const int antes = st.AulaAtual;
    if (op % 16 == 0) {
      st.TextoBloco = textoBloco(bs[std::size_t(byte()) % std::size_t(bs.size())]);
      core.CarregaRoteiros();
    } else if (op % 16 == 1) {
      core.executaRoteiro(byte() % 8);
    } else {
      const quint32 codigo = MSG_PRIMEIRA + quint32(byte()) % (MSG_ULTIMA - MSG_PRIMEIRA + 1);
      QString texto;
      const int escolha = byte();
      if (escolha < 200) {
        texto = sementes[escolha % sementes.size()];
        QRandomGenerator rng{quint32(byte())};
        for (int m = escolha % 4; m > 0; --m) texto = tavelo::test::mutateWithPieces(texto, rng, pedacos, 8);
      } else {
        const int n = byte() % 48;
        texto = fromAnsi(QByteArray(reinterpret_cast<const char*>(dados + i),
                                    qsizetype(std::min<std::size_t>(std::size_t(n), tamanho - i))));
        i += std::size_t(texto.size());
      }
      core.TrataWM_COPYDATA(codigo, texto);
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
  return problema;
}

}  // namespace tavelo::blocks::test
