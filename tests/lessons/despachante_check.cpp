#include "tests/lessons/despachante_check.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::siltra::teste {
namespace {

void confere(bool condicao) {
  if (!condicao) std::abort();
}

// The rules the screen model keeps whatever arrives.
void confereTela(const SiltraCore& core) {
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

}  // namespace

void verificaEntrada(const uint8_t* dados, size_t tamanho) {
  // Boxes ("Selecione um Jogo") are answered without being shown.
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  Nucleo n;
  n.janelas.bloco = true;
  // The manager answers a list request with a text cut from the input itself.
  const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
  int profundidade = 0;
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) -> QList<QPair<quint32, QString>> {
    if (profundidade > 12 || codigo < MSG_LISTA_DISCIPLINAS || codigo > MSG_LISTA_ROTEIROS) return {};
    ++profundidade;
    const int inicio = static_cast<int>((texto.size() * 7 + codigo) % (entrada.size() + 1));
    return {{codigo, fromAnsi(entrada.mid(inicio, 200))}};
  };
  size_t i = 0;
  auto byte = [&]() -> int { return i < tamanho ? dados[i++] : 0; };
  while (i < tamanho) {
    profundidade = 0;
    const int op = byte();
    const int k = byte() % 12 - 1;
    switch (op % 16) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = static_cast<quint32>(MSG_EXECUTA_AULA + byte() % 64);
        const int comprimento = byte() % 96;
        const QByteArray texto = entrada.mid(static_cast<qsizetype>(i), comprimento);
        i += static_cast<size_t>(texto.size());
        n.recebe(codigo, fromAnsi(texto));
        break;
      }
      case 4: n.core.Botao_Click(k); break;
      case 5: n.core.Seq_Click(k); break;
      case 6: n.core.Dif_Click(k); break;
      case 7: n.core.FB_Click(k); break;
      case 8: n.core.Image1_Click(); break;
      case 9: n.core.Image2_Click(); break;
      case 10: n.core.Botao_MouseMove(k); n.core.T_Timer(); break;
      case 11: n.core.Seq_MouseMove(k); n.core.T_Timer(); break;
      case 12: n.core.Botao_MouseDown(k, true); break;
      case 13: n.core.Form_KeyDown(byte() % 2 ? 112 : 27); break;
      case 14: n.janelas.manual = !n.janelas.manual; break;
      default: {
        const QString linha = fromAnsi(entrada.mid(static_cast<qsizetype>(i), byte()));
        const LinhaNivel nivel = leLinhaNivel(linha);
        confere(nivel.indice() >= -1 && nivel.indice() <= 9);
        leLinhaLista(linha);
        numeroInicial(linha);
        break;
      }
    }
    confereTela(n.core);
  }
}

}  // namespace tavelo::siltra::teste
