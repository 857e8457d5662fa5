// The item buttons of a list, the single script button of a block's script,
// the level options of level 5, and the hover over them.
#include "common/transport/cod_mensagem.h"
#include "lessons/core/grade.h"
#include "lessons/core/janelas.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/core/niveis.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

// Grows the button list so that index k exists; the list never shrinks, so buttons left from a
// longer earlier list stay in it.
void LessonsCore::garanteBotao(int k) {
  if (tela_.botoes.size() <= k) tela_.botoes.resize(k + 1);
}

// The progress bar runs from 1 to the line count plus 3 and steps once for every piece, empty ones
// included, before the empty ones are skipped.
void LessonsCore::MontaBotoes() {
  const QString texto = registro_.texto;
  const int colunas = colunasGrade(larguraJanela_);
  const int linhas = contaLinhas(texto);
  tela_.progressoMinimo = 1;
  tela_.progressoMaximo = linhas + 3;
  tela_.progressoValor = 1;
  tela_.progressoVisivel = true;
  notificaProgresso();
  // The old buttons and the title are hidden, and the picture list is emptied, so both describe
  // only the list built below.
  OcultaBotoes(0);
  estado_.listaFiguras.clear();

  int k = 0;
  for (const QString& pedaco : pedacos(texto)) {
    ++tela_.progressoValor;
    notificaProgresso();
    // An empty piece takes no button index, so the buttons stay packed: pieces "a", "", "b" fill
    // buttons 0 and 1.
    if (pedaco.isEmpty()) continue;
    const LinhaLista linha = leLinhaLista(pedaco);
    garanteBotao(k);
    BotaoItem& b = tela_.botoes[k];
    // The place comes from the packed index and the column count for the current window width, not
    // from the piece's position in the text.
    const QPoint p = posicaoBotao(k, colunas);
    b.esquerda = p.x();
    b.topo = p.y();
    b.som = linha.som;
    b.nome = linha.nome;
    // A picture that cannot be loaded leaves its button without one; the
    // window loads it and the building goes on.
    b.figura = linha.figura;
    estado_.listaFiguras += linha.figura + QLatin1Char(';');
    b.codigo = linha.codigo;
    // The button's data is announced here, but it is not made visible; that happens below, and
    // only for a text of more than one line.
    notificaBotao(k);
    ++k;
  }
  if (linhas > 1) {
    for (int i = 0; i < k; ++i) {
      tela_.botoes[i].visivel = true;
      notificaBotao(i);
    }
  }
  tela_.progressoVisivel = false;
  notificaProgresso();
  // A single line with an item is either chosen at once or, at kNivelRot, shown as the only
  // button. A text with no items shows nothing.
  if (linhas == 1 && k > 0) {
    if (estado_.nivelAtual != kNivelRot) {
      // One item: it is chosen at once and the pupil goes straight to the next level.
      Botao_Click(0);
    } else {
      tela_.botoes[0].visivel = true;
      notificaBotao(0);
    }
  }
}

void LessonsCore::MontaRoteirosBloco() {
  // Only the first piece of the text is read; value(0) yields an empty string when there is none.
  const LinhaLista linha = leLinhaLista(pedacos(registro_.texto).value(0));
  // An empty reply (a script outside the selection) would make a button that runs nothing.
  if (linha.codigo.trimmed().isEmpty()) return;
  // The early return above comes before this, so a rejected reply leaves the current buttons and
  // level as they were.
  OcultaBotoes(0);
  garanteBotao(0);
  BotaoItem& b = tela_.botoes[0];
  // The single button sits at the grid origin instead of a place from posicaoBotao.
  b.topo = kTopoGrade;
  b.esquerda = kEsquerdaGrade;
  b.som = linha.som;
  b.nome = linha.nome;
  b.figura = linha.figura;
  b.codigo = linha.codigo;
  b.visivel = true;
  // The level page lists the pictures of what is on screen.
  estado_.listaFiguras = linha.figura + QLatin1Char(';');
  notificaBotao(0);
  // The level is set last; at kNivelRot, MontaBotoes shows a one-item list instead of clicking it.
  estado_.nivelAtual = kNivelRot;
}

// Clears the title whatever primeiro is, then hides buttons from primeiro on. It stops at the
// first hidden one, which assumes the visible buttons form one unbroken run.
void LessonsCore::OcultaBotoes(int primeiro) {
  tela_.tit.clear();
  notificaRotulos();
  for (int k = std::max(0, primeiro); k < tela_.botoes.size(); ++k) {
    BotaoItem& b = tela_.botoes[k];
    if (!b.visivel) break;
    b.visivel = false;
    b.figura.clear();
    notificaBotao(k);
  }
}

// --- level options ---

void LessonsCore::MontaNiveis() {
  const QString texto = registro_.texto;
  OcultaBotoes(0);
  estado_.listaFiguras.clear();
  const int linhas = contaLinhas(texto);
  // The first two level buttons are always shown here. The third, like the story field, is shown
  // only when the text has stories.
  tela_.fbVisivel[0] = tela_.fbVisivel[1] = true;
  const bool historias = temHistorias(texto);
  tela_.fbVisivel[2] = historias;
  tela_.estoriaVisivel = historias;
  for (BotaoOpcao& d : tela_.dif) d.marcado = false;

  // The index of the last non-empty row, in range or not; it is used only when the text is a
  // single line.
  int ultimo = -1;  // the option of the last row
  for (const QString& pedaco : pedacos(texto)) {
    if (pedaco.isEmpty()) continue;
    const LinhaNivel linha = leLinhaNivel(pedaco);
    const int d = linha.indice();
    ultimo = d;
    if (d >= 0 && d <= 7) {
      BotaoOpcao& b = tela_.dif[d];
      b.caption = linha.numero;
      b.dica = linha.sigla;
      // The tag packs the code, picture and sound with ';' between them; the clicks split it again
      // with campo.
      b.tag = linha.codigo + QLatin1Char(';') + linha.figura + QLatin1Char(';') + linha.som;
      b.visivel = true;
      estado_.listaFiguras += linha.figura + QLatin1Char(';');
    } else if (d == 8) {
      // The row with index 8 puts its picture first whatever its place: rows with indices 0, 8 and
      // 1 with pictures a, s and b give "s;a;b;".
      estado_.listaFiguras.prepend(linha.figura + QLatin1Char(';'));
      tela_.fb2Tag = linha.codigo + QLatin1Char(';') + linha.figura + QLatin1Char(';') + linha.som;
      tela_.estoriaTag = linha.codigo;
      tela_.fb2Dica = linha.sigla;
    }
    // A row numbered outside 1 to 9 places nothing and lists no picture.
  }
  if (linhas > 1) {
    tela_.frameVisivel = true;
    notificaOpcoes();
    return;
  }
  // A single line shows no frame: the options are cleared (fbVisivel[0] was set above, so
  // LimpaOpcoes does act). The story is chosen first; otherwise the last row's option is chosen as
  // Dif_Click would, without marking it.
  notificaOpcoes();
  LimpaOpcoes();
  if (historias) {
    FB_Click(2);
  } else if (ultimo >= 0 && ultimo <= 7) {
    const BotaoOpcao& b = tela_.dif[ultimo];
    IncluiSequencia(QString::number(numeroInicial(tela_.tipoTag)), b.dica,
                    campo(b.tag, 2, QStringLiteral(";")), campo(b.tag, 3, QStringLiteral(";")), -1);
    Botao_Click(ultimo + 1);
  }
}

void LessonsCore::LimpaOpcoes() {
  // The first level button's flag is the guard, so a second call changes and announces nothing.
  if (!tela_.fbVisivel[0]) return;
  tela_.fbVisivel = {false, false, false};
  for (BotaoOpcao& d : tela_.dif) d.visivel = false;
  tela_.frameVisivel = false;
  tela_.estoriaVisivel = false;
  notificaOpcoes();
}

void LessonsCore::Dif_Click(int indice) {
  if (indice < 0 || indice > 7) return;
  tela_.picMainVisivel = false;
  notificaRotulos();
  LimpaOpcoes();
  // A copy of the option is taken before it is marked, and its tag fields feed the sequence entry.
  const BotaoOpcao b = tela_.dif[indice];
  tela_.dif[indice].marcado = true;
  IncluiSequencia(QString::number(numeroInicial(tela_.tipoTag)), b.dica, campo(b.tag, 2, QStringLiteral(";")),
                  campo(b.tag, 3, QStringLiteral(";")), -1);
  Botao_Click(indice + 1);
}

void LessonsCore::FB_Click(int indice) {
  if (indice != 2) return;
  LimpaOpcoes();
  // The story path stores the first number of the story tag before the sequence entry is added
  // from the fb2 fields.
  estado_.caminho[kOpcaoNivel] = numeroInicial(tela_.estoriaTag);
  IncluiSequencia(QString::number(numeroInicial(tela_.tipoTag)), tela_.fb2Dica,
                  campo(tela_.fb2Tag, 2, QStringLiteral(";")), campo(tela_.fb2Tag, 3, QStringLiteral(";")),
                  -1);
  Botao_Click(-1);
}

// --- hover ---

void LessonsCore::Botao_MouseMove(int k) {
  if (k < 0 || k >= tela_.botoes.size()) return;
  // The hover target is recorded for T_Timer, which plays the sound; the title changes at once.
  hover_.sobre(FonteHover::Botoes, k);
  tela_.tit = tela_.botoes[k].nome;
  notificaRotulos();
}

void LessonsCore::Seq_MouseMove(int k) { hover_.sobre(FonteHover::Sequencia, k); }

void LessonsCore::I_MouseMove() { som_.ParaSom(); }

void LessonsCore::T_Timer() {
  // The callback returns false without playing when the recorded index is past the current list,
  // and true after stopping any sound and playing the item's sound.
  hover_.tick([this](const AlvoHover& alvo) {
    if (alvo.fonte == FonteHover::Botoes) {
      if (alvo.indice >= tela_.botoes.size()) return false;
      som_.ParaSom();
      som_.TocaSom(tela_.botoes[alvo.indice].som);
    } else {
      if (alvo.indice >= static_cast<int>(tela_.seq.size())) return false;
      som_.ParaSom();
      som_.TocaSom(tela_.seq[alvo.indice].som);
    }
    return true;
  });
}

void LessonsCore::Botao_MouseDown(int k, bool direito) {
  if (!direito || k < 0 || k >= tela_.botoes.size()) return;
  // Only a right click on the "Roteiros:" screen with a block open for editing adds the item: its
  // name, five tabs, then its code.
  if (tela_.tipo != QLatin1String("Roteiros:") || !janelas_ || !janelas_->blocoEmEdicao()) return;
  const BotaoItem& b = tela_.botoes[k];
  janelas_->adicionaAoBloco(b.nome + QString(5, QLatin1Char('\t')) + b.codigo);
}

}  // namespace tavelo::lessons
