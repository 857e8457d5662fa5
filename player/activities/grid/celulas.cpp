/*
 * Holds a word grid's cells as plain data and applies typing, clicks and checks to them. Cell 0 is
 * a template copied into each new cell; cells 1 to Celulas() form the grid. Each cell's esperado
 * holds "letter%code", the code marking a down word (1), an across word (2) or both (3).
 * preencheItem lays a word's letters from its start by a fixed step. Marca_Celula moves the cursor
 * and swaps colours for their under-cursor looks, and confere repaints and counts wrong cells.
 * emMontagem_ selects assembly behaviour and modo_ the play variant.
 */
#include "player/activities/grid/celulas.h"

#include <optional>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "player/activities/grid/palavra.h"

namespace tavelo::player::grade {

// Any value the switch does not match falls back to white.
QColor corRgb(Cor cor) {
  switch (cor) {
    case Cor::Branco: return QColor(255, 255, 255);
    case Cor::LaranjaClaro: return QColor(255, 192, 128);
    case Cor::CianoClaro: return QColor(128, 255, 255);
    case Cor::Lavanda: return QColor(192, 192, 255);
    case Cor::Vermelho: return QColor(255, 0, 0);
    case Cor::Oliva: return QColor(128, 128, 0);
  }
  return QColor(255, 255, 255);
}

int direcaoDe(const QString& esperado) {
  const qsizetype p = esperado.indexOf(QLatin1Char('%'));
  if (p < 0) return 0;
  // "A%2" gives 2 and "A" (no '%') gives 0; numbers outside the 16-bit range also give 0.
  const double v = leadingNumber(esperado.mid(p + 1));
  return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

QString letraEsperada(const QString& esperado) {
  const qsizetype p = esperado.indexOf(QLatin1Char('%'));
  return p < 0 ? esperado : esperado.left(p);
}

void ModeloCelulas::reinicia() {
  // Only the template survives a restart; criaCelula makes the grid cells again.
  c_.assign(1, Celula{});
  c_[0].existe = true;  // the template: hidden, light orange, opaque, framed
  CelulaAtual = 0;
  FocoTxtFig = false;
}

void ModeloCelulas::dimensiona(const Geometria& g) {
  geo_ = g;
  Celula& t = c_[0];
  if (modo_ == 3) {
    t.borda = false;
    t.opaco = false;
  } else {
    t.borda = true;
  }
}

void ModeloCelulas::criaCelula(int i) {
  if (i >= static_cast<int>(c_.size())) c_.resize(static_cast<size_t>(i) + 1);
  // An existing cell is left untouched, so repeated calls keep its text and colours.
  if (c_[i].existe) return;
  Celula nova = c_[0];
  nova.texto.clear();
  nova.esperado.clear();
  nova.dado.clear();
  nova.visivel = false;
  c_[i] = nova;
}

void ModeloCelulas::colocaLinhas() {
  const int n = Celulas();
  for (int i = 1; i <= n; ++i) {
    criaCelula(i);
    c_[i].visivel = true;
  }
  // Cells past the grid are kept but hidden, so a smaller grid can grow back without losing them.
  for (int i = n + 1; i < static_cast<int>(c_.size()); ++i) c_[i].visivel = false;
}

bool ModeloCelulas::ehDada(int i) const {
  if (!existe(i)) return false;
  return c_[i].cor == Cor::CianoClaro || c_[i].cor == Cor::Lavanda;
}

bool dadaNaDirecao(const Celula& c, int direcao) {
  if (c.cor != Cor::CianoClaro && c.cor != Cor::Lavanda) return false;
  // dadoPor 0 means given for every word; otherwise bit 1 is the down word and bit 2 the across
  // word, and any direction but 2 tests bit 1.
  return c.dadoPor == 0 || (c.dadoPor & (direcao == 2 ? 2 : 1)) != 0;
}

bool ModeloCelulas::dadaNaDirecao(int i, int direcao) const {
  return existe(i) && grade::dadaNaDirecao(c_[i], direcao);
}

void ModeloCelulas::setTexto(int i, const QString& texto) {
  // Unchanged text is not judged again, and no text is judged during assembly.
  if (!existe(i) || c_[i].texto == texto) return;
  c_[i].texto = texto;
  if (!emMontagem_) judgeChange(i);
}

void ModeloCelulas::judgeChange(int i) {
  Celula& c = c_[i];
  if (modo_ == 1) {
    // The check ignores case: typing "a" where "A%1" is expected is right and leaves the cell
    // light orange.
    if (c.texto.toUpper() != letraEsperada(c.esperado).toUpper()) {
      if (g_.beep) g_.beep();
      c.cor = Cor::Vermelho;
    } else {
      c.cor = Cor::LaranjaClaro;
    }
  } else if (modo_ == 3) {
    c.opaco = false;
  }
}

int ModeloCelulas::preencheItem(const QString& textoItem) {
  if (textoItem.isEmpty()) return 0;
  const Palavra p = lePalavra(textoItem);
  if (!p.inicio) return 0;  // a start that is not a number: the word has no place
  const int passo = p.passo(geo_.Colunas());
  // 1 down, 2 across: also the word's bit in a cell's dadoPor.
  const int direcao = p.atravessa() ? 2 : 1;
  int postas = 0;
  const QString w = p.letras;
  qint64 pos = *p.inicio;
  for (qsizetype j = 0; j < w.size(); ++j) {
    const QChar ch = w[j];
    const bool dada = ch == QLatin1Char('!');
    QString c;
    if (dada) {
      // A '!' gives the letter after it and consumes both characters, so "C!AT" fills three cells,
      // the second one given.
      ++j;
      if (j < w.size()) c = w[j];
    } else {
      c = ch;
    }
    // Positions off the grid are skipped but still advance pos, so a word may run partly outside.
    if (pos >= 1 && pos <= Celulas()) {
      const int i = static_cast<int>(pos);
      if (emMontagem_) {
        if (existe(i)) {
          Celula& cel = c_[i];
          cel.opaco = true;
          // Every mode keeps the word's direction in its cells (1 down, 2 across,
          // 3 where words of both directions lie): the save tells words apart by it.
          const int antes = direcaoDe(cel.esperado);
          // Example: a cell holding "A%1" that an across word reaches becomes code 3.
          const int codigo = antes == 0 || antes == direcao ? direcao : 3;
          cel.esperado = c + QLatin1Char('%') + QString::number(codigo);
          setTexto(i, c);
          // A cell stays given when any word gives it, as in play: a crossing
          // word laid later with a plain letter does not take it back.
          if (dada) {
            cel.dadoPor |= direcao;
            cel.cor = Cor::CianoClaro;
          } else if (cel.cor != Cor::CianoClaro) {
            cel.cor = Cor::Branco;
          }
          ++postas;
        }
      } else {
        criaCelula(i);
        Celula& cel = c_[i];
        cel.visivel = true;
        if (modo_ < 5) {
          cel.esperado = c + QLatin1Char('%') + (cel.esperado.isEmpty() ? p.direcao : QStringLiteral("3"));
          if (dada) {
            setTexto(i, c);
            if (modo_ == 3) {
              cel.dado = c;
              cel.opaco = false;
            } else {
              cel.cor = Cor::CianoClaro;
            }
          } else if (modo_ == 3) {
            cel.opaco = true;
          }
        } else {
          setTexto(i, c);
          // In modes 5 and above esperado keeps the raw character, so a given letter stores "!"
          // and confere expects that cell to be marked.
          cel.esperado = QString(ch) + QLatin1Char('%') + p.direcao;
        }
        ++postas;
      }
    }
    pos += passo;
  }
  return postas;
}

void ModeloCelulas::Marca_Celula(int i) {
  if (i < 1 || i > Celulas() || !existe(i)) return;
  // First the cell being left gets back its resting look (the template when the current cell does
  // not exist), then the new cell gets its under-cursor look.
  const int p = existe(CelulaAtual) ? CelulaAtual : 0;
  Celula& a = c_[p];
  if (a.cor == Cor::Vermelho || a.cor == Cor::Oliva) {
    a.cor = Cor::Vermelho;
  } else if (a.cor == Cor::Lavanda) {
    if (emMontagem_ && a.texto.isEmpty())
      a.opaco = false;
    else
      a.cor = Cor::CianoClaro;
  } else if (modo_ == 3 && a.dado.isEmpty()) {
    if (!a.texto.isEmpty())
      a.opaco = false;
    else
      a.cor = Cor::Branco;
  } else {
    if (emMontagem_ && a.texto.isEmpty()) a.opaco = false;
    if (i == p) {
      // Marked again where it stands: straight to the current look.
    } else if (modo_ == 3) {
      // Leaving a given letter: it keeps the current look; an empty new cell opens up.
      if (c_[i].texto.isEmpty()) {
        c_[i].opaco = true;
        c_[i].cor = Cor::LaranjaClaro;
      }
    } else {
      a.cor = Cor::Branco;
    }
  }
  Celula& n = c_[i];
  n.opaco = true;
  // Red becomes olive and cyan becomes lavender, so the resting look returns when the cursor
  // leaves; anything else shows light orange.
  if (n.cor == Cor::Vermelho)
    n.cor = Cor::Oliva;
  else if (n.cor == Cor::CianoClaro)
    n.cor = Cor::Lavanda;
  else
    n.cor = Cor::LaranjaClaro;
  CelulaAnterior = p;
  CelulaAtual = i;
}

void ModeloCelulas::limpaAtual(bool repinta) {
  if (!existe(CelulaAtual)) return;
  Celula& c = c_[CelulaAtual];
  if (emMontagem_) {
    c.texto.clear();
    c.cor = Cor::LaranjaClaro;
    c.dadoPor = 0;
    return;
  }
  if (modo_ >= 5 || ehDada(CelulaAtual)) return;
  // Goes through setTexto, so in mode 1 the emptied cell is judged and turned red; only with
  // repinta (Backspace) is it then painted white.
  setTexto(CelulaAtual, QString());
  if (modo_ == 3) c.opaco = true;
  if (repinta) c.cor = Cor::Branco;
}

void ModeloCelulas::Form_KeyDown(int& codigo) {
  switch (codigo) {
    case 8:     // Backspace
    case 46: {  // Delete
      if (FocoTxtFig) return;
      const bool apagar = codigo == 8;
      if (g_.figuraSelecionada && g_.figuraSelecionada()) {
        if (g_.tiraFigura) g_.tiraFigura();
      } else {
        limpaAtual(apagar);
      }
      if (!apagar) return;
      // Backspace then moves one cell back and takes that cell's direction; Delete stays put.
      const int alvo = CelulaAtual - 1;
      if (alvo < 0 || !existe(alvo)) return;
      DirecaoAtual = direcaoDe(c_[alvo].esperado);
      Marca_Celula(alvo);
      return;
    }
    case 13:
      if (modo_ >= 5) Letra_Click(CelulaAtual);
      return;
    case 33:
    case 34:
      horizontal = codigo == 33;
      if (g_.direcaoMudou) g_.direcaoMudou();
      return;
    case 37:
    case 38:
    case 39:
    case 40: {
      if (g_.marca) g_.marca(10);
      if (FocoTxtFig) return;
      // 37 and 39 step one cell back or forward, 38 and 40 one row up or down; the step does not
      // stop at a row's edge.
      const int passo = codigo == 37 ? -1 : codigo == 38 ? -Colunas() : codigo == 39 ? 1 : Colunas();
      const int alvo = CelulaAtual + passo;
      if (alvo < 0 || !existe(alvo)) return;
      DirecaoAtual = direcaoDe(c_[alvo].esperado);
      Marca_Celula(alvo);
      return;
    }
    default: return;
  }
}

void ModeloCelulas::Form_KeyPress(QChar caractere) {
  if (caractere.unicode() == 8 || FocoTxtFig) return;
  const int atual = CelulaAtual;
  if (emMontagem_) {
    if (!existe(atual)) return;
    // A letter typed over a letter of the other direction's word is where the
    // two words cross: either may start there.
    const int antes = c_[atual].texto.isEmpty() ? 0 : direcaoDe(c_[atual].esperado);
    const int agora = horizontal ? 2 : 1;
    // Example: typing across over a cell holding "B%1" stores code 3; an empty cell takes the
    // current direction.
    const int codigo = antes != 0 && antes != agora ? 3 : agora;
    setTexto(atual, QString(caractere));
    c_[atual].esperado = QString(caractere) + QLatin1Char('%') + QString::number(codigo);
    Marca_Celula(horizontal ? atual + 1 : atual + Colunas());
    return;
  }
  if (modo_ >= 5) return;
  // Lavender is a given letter under the cursor, which typing never overwrites.
  if (existe(atual) && c_[atual].cor != Cor::Lavanda) setTexto(atual, QString(caractere));
  if (g_.marca) g_.marca(11);
  moveDepoisDeDigitar();
}

void ModeloCelulas::moveDepoisDeDigitar() {
  const int atual = CelulaAtual;
  const int d = DirecaoAtual != 0 ? DirecaoAtual : (existe(atual) ? direcaoDe(c_[atual].esperado) : 0);
  const int colunas = Colunas();
  if (colunas <= 0) return;
  if (d == 2) {
    // Across typing stops at a row's last cell: with 11 columns, cell 22 stays marked, while cell
    // 21 moves to 22.
    Marca_Celula(atual % colunas == 0 ? atual : atual + 1);
    return;
  }
  // Down typing goes to the row below while that lies in the grid. Otherwise the next cell is
  // taken when it is missing or empty, or else the cell below. Marca_Celula ignores targets
  // outside the grid.
  if (d == 1 && atual + colunas <= Celulas()) {
    Marca_Celula(atual + colunas);
  } else if (!existe(atual + 1) || c_[atual + 1].texto.isEmpty()) {
    Marca_Celula(atual + 1);
  } else {
    Marca_Celula(atual + colunas);
  }
}

void ModeloCelulas::Letra_Click(int i) {
  if (g_.marca) g_.marca(10);
  if (!existe(i)) return;
  DirecaoAtual = direcaoDe(c_[i].esperado);
  Marca_Celula(i);
  if (emMontagem_) {
    if (g_.cliqueMontagem) g_.cliqueMontagem();
  } else if (modo_ >= 5 && i >= 1 && i <= Celulas()) {
    Celula& c = c_[i];
    // A click changes the cell's mark, whatever the check painted over it: a
    // red cell (olive under the cursor) keeps its mark apart, and loses the
    // red once the pupil changes it.
    const bool marcada = c.cor == Cor::Oliva || c.cor == Cor::Vermelho ? c.marcada : c.cor == Cor::Lavanda;
    c.marcada = !marcada;
    c.cor = c.marcada ? Cor::Lavanda : Cor::LaranjaClaro;
  }
}

void ModeloCelulas::Letra_DblClick(int i) {
  if (!emMontagem_ || !existe(i) || c_[i].texto.isEmpty()) return;
  Celula& c = c_[i];
  c.cor = c.cor == Cor::Lavanda ? Cor::LaranjaClaro : Cor::Lavanda;
  // Given or taken back by the teacher: for every word through the cell.
  c.dadoPor = 0;
}

int ModeloCelulas::confere(const QStringList& textosItens) {
  // Mode 4 judges nothing and reports no errors.
  if (modo_ == 4) return 0;
  int erradas = 0;
  for (const QString& t : textosItens) {
    if (t.isEmpty()) continue;
    const Palavra p = lePalavra(t);
    if (!p.inicio) continue;
    // '!' characters take no cell, so "C!AT" covers three cells.
    const int n = static_cast<int>(p.letras.size() - p.letras.count(QLatin1Char('!')));
    const int passo = p.passo(geo_.Colunas());
    for (int k = 0; k < n; ++k) {
      const qint64 pos = qint64(*p.inicio) + qint64(k) * passo;
      // Cells outside the grid were never made, so they are not judged.
      if (pos < 1 || pos > Celulas() || !existe(static_cast<int>(pos))) continue;
      Celula& c = c_[static_cast<size_t>(pos)];
      const QString esperada = letraEsperada(c.esperado);
      const bool vermelha = c.cor == Cor::Vermelho || c.cor == Cor::Oliva;
      if (modo_ < 5) {
        // Case is ignored. A correct cell that was red goes back to white. Each word judges its
        // own cells, so a cell on two words is judged and counted twice.
        if (esperada.toUpper() != c.texto.toUpper()) {
          c.opaco = true;
          c.cor = Cor::Vermelho;
          ++erradas;
        } else if (vermelha) {
          c.opaco = true;
          c.cor = Cor::Branco;
        }
      } else {
        // Only the wrong cells change: the red goes over the pupil's mark, which stays.
        const bool marcada = vermelha ? c.marcada : c.cor == Cor::CianoClaro || c.cor == Cor::Lavanda;
        const bool aMarcar = esperada == QLatin1String("!");
        // A red cell counts as wrong until a click changes it; only mode 5 repaints, and higher
        // modes just count.
        if (marcada != aMarcar || vermelha) {
          ++erradas;
          if (modo_ == 5) {
            c.marcada = marcada;
            c.opaco = true;
            c.cor = Cor::Vermelho;
          }
        }
      }
    }
  }
  return erradas;
}

}  // namespace tavelo::player::grade
