/*
 * Runs one fuzz input through a test core: each step reads an operation byte and an argument byte,
 * then delivers a manager message, fires a click, pointer move, key or window toggle on the core,
 * or parses a slice of the input as level and list lines. The message text is either one of the
 * demo's canned replies, mutated zero to three times, or raw input bytes. While the core runs, its
 * list requests are answered by a lambda that cuts text from the same input, and a depth counter
 * reset each step bounds how many answers one step can trigger. After every step `confereTela`
 * checks the screen model's rules and aborts on the first breach.
 */
#include "tests/lessons/despachante_check.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <cstdlib>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"
#include "support/text_mutation.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons::teste {
namespace {

// Aborting rather than using a gtest assertion lets the libFuzzer target report a breach as a
// crash.
void confere(bool condicao) {
  if (!condicao) std::abort();
}

// The rules the screen model keeps whatever arrives.
void confereTela(const LessonsCore& core) {
  // The rules are: no button at a negative position, progress never below its minimum, no
  // hourglass, the main picture visible, a registered level between 0 and 8, and a current level
  // whose position is at least 1.
  const TelaSiltra& t = core.tela();
  for (const BotaoItem& b : t.botoes) {
    confere(b.esquerda >= 0 && b.topo >= 0);
  }
  confere(t.progressoValor >= t.progressoMinimo);
  confere(!t.ampulheta);
  confere(t.picMainVisivel);
  const int nivel = core.registro().nivel;
  confere(nivel >= 0 && nivel <= 8);
  confere(posicaoNivel(core.estado().nivelAtual) >= 1);
}

// Replies as the script manager sends them for the demo's catalogue: the
// levels of the lesson tree, a level's options, scripts, lessons, history,
// courses, manuals, disciplines and runs.
const QStringList& respostasDemo() {
  // Built once and shared by every input; entry 0 is an empty reply.
  static const QStringList r{
      QString(),
      QStringLiteral("9001\tAtenção\tatencao.gif\tatencao.wav\r\n"),
      QStringLiteral("9001\tDemonstração\t\t\r\n9002\tManuais\t\t\r\n"),
      QStringLiteral(
          "9011\tN1\tn1.gif\tn1.wav\t1\r\n9012\tN2\tn2.gif\tn2.wav\t2\r\nAP\tHistórias\t\t\t0\r\n"),
      QStringLiteral("9001\tAche a figura\tfigura.gif\t\r\n9011\tAche a bola\tbola.gif\tbola.wav\r\n"),
      QStringLiteral("Ache a bola\t\t\t\t\t9011\t9001\tAtenção\t\t\t9001\tDemonstração\t\t\t9001\tT\t\t\t"
                     "9001\tTe\t\t\t9011\tN1\t\t\t1\t9001\tAtenção\t\t\r\n"),
      QStringLiteral("Demonstração\t9001\r\n"),
      QStringLiteral("Manual do jogo da atenção\t\t\t\t\t9008\t52\r\n"),
      QStringLiteral("Atenção\t\t\t\t\t9001\r\n"),
      QStringLiteral("Atenção#\r\n01/05/2024 09:00:00\tAche a bola\t1,A;2,E;;;1:\r\n"),
      QStringLiteral("9001"),
      QStringLiteral("0"),
  };
  return r;
}

}  // namespace

void verificaEntrada(const uint8_t* dados, size_t tamanho) {
  // Boxes ("Selecione um Jogo") are answered without being shown.
  static const bool semCaixas = [] {
    // Installed once per process: every box gets the default answer for its style, so no run waits
    // on a dialog.
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  Nucleo n;
  n.janelas.bloco = true;
  // The manager answers a list request with a text cut from the input itself.
  const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
  int profundidade = 0;
  // Codes outside the list-request range, or more than 12 answers in one step, get no reply. The
  // reply starts at (text size × 7 + code) mod (input size + 1), so it always lies inside the
  // input. For example, an empty text with code c and a 100-byte input starts at c mod 101 and
  // takes up to 200 bytes, possibly none.
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) -> QList<QPair<quint32, QString>> {
    if (profundidade > 12 || codigo < MSG_LISTA_DISCIPLINAS || codigo > MSG_LISTA_ROTEIROS) return {};
    ++profundidade;
    const int inicio = static_cast<int>((texto.size() * 7 + codigo) % (entrada.size() + 1));
    return {{codigo, fromAnsi(entrada.mid(inicio, 200))}};
  };
  const QStringList& sementes = respostasDemo();
  const QStringList pedacos{QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral("#"),
                            QStringLiteral(";"),  QStringLiteral("0"),    QStringLiteral("9")};
  size_t i = 0;
  // Past the end this returns 0 without advancing, so an operation cut short still gets its
  // arguments; the loop ends once every byte is read.
  auto byte = [&]() -> int { return i < tamanho ? dados[i++] : 0; };
  while (i < tamanho) {
    profundidade = 0;
    const int op = byte();
    // k runs from -1 to 10, so the handlers also receive an index below zero.
    const int k = byte() % 12 - 1;
    switch (op % 16) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = MSG_PRIMEIRA + static_cast<quint32>(byte()) % (MSG_ULTIMA - MSG_PRIMEIRA + 1);
        const int escolha = byte();
        // Choices 0 to 159 pick a canned reply; 160 to 255 send a raw slice instead.
        if (escolha < 160) {
          // A reply as the demo's manager sends it, or a mutation of it.
          QString texto = sementes[escolha % sementes.size()];
          QRandomGenerator rng(static_cast<quint32>(byte()));
          // For example, escolha 6 picks reply 6 of the 12 and applies 6 mod 4 = 2 mutations.
          for (int m = escolha % 4; m > 0; --m)
            texto = tavelo::test::mutateWithPieces(texto, rng, pedacos, 12);
          n.recebe(codigo, texto);
          break;
        }
        // Up to 95 bytes are taken, and `i` skips them so they are not read again as operations.
        const int comprimento = byte() % 96;
        const QByteArray texto = entrada.mid(static_cast<qsizetype>(i), comprimento);
        i += static_cast<size_t>(texto.size());
        // Raw input as it comes: a reply no request owes among them.
        n.chega(codigo, fromAnsi(texto));
        break;
      }
      case 4: n.core.Botao_Click(k); break;
      case 5: n.core.Seq_Click(k); break;
      case 6: n.core.Dif_Click(k); break;
      case 7: n.core.FB_Click(k); break;
      case 8: n.core.Image1_Click(); break;
      case 9: n.core.Image2_Click(); break;
      case 10:
        n.core.Botao_MouseMove(k);
        n.core.T_Timer();
        break;
      case 11:
        n.core.Seq_MouseMove(k);
        n.core.T_Timer();
        break;
      case 12: n.core.Botao_MouseDown(k, true); break;
      case 13: n.core.Form_KeyDown(byte() % 2 ? 112 : 27); break;
      case 14: n.janelas.manual = !n.janelas.manual; break;
      default: {
        // The slice is not skipped, so these bytes are also read later as operations.
        const QString linha = fromAnsi(entrada.mid(static_cast<qsizetype>(i), byte()));
        const LinhaNivel nivel = leLinhaNivel(linha);
        // Whatever the line holds, the level index must stay between -1 and 9.
        confere(nivel.indice() >= -1 && nivel.indice() <= 9);
        leLinhaLista(linha);
        numeroInicial(linha);
        break;
      }
    }
    // Checked after every step, so a breach stops the run at the step that caused it.
    confereTela(n.core);
  }
}

}  // namespace tavelo::lessons::teste
