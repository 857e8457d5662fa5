/*
 * Holds one story's board. The lesson text, read into an Aula, sets up the strips, cells, text
 * boxes and palette; clicks, keys and the scan timer then move palette figures into cells. The
 * cell, text and palette arrays are 1-based, with a placeholder at index 0. When the pupil leaves
 * a story, its cells, texts and palette visibility are kept under the slot MemoriaHistorias gave
 * it, and reading the same lesson code again lays them over a fresh set-up. Tags of the form "i/j"
 * tie cells and palette figures back to piece i, sub-piece j of the lesson's piece table.
 */
#include "stories/core/quadro_historia.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

#include "common/util/text_routines.h"

namespace tavelo::stories {

namespace {

// The result is empty when there is no slash; that reads as 0 and names no sub-piece.
QString depoisDaBarra(const QString& texto) {
  const qsizetype p = texto.indexOf(QLatin1Char('/'));
  return p < 0 ? QString() : texto.mid(p + 1);
}

// Texts from the widgets end their lines with LF; the printed pages and the
// suite's files want CR LF.
QString comCrLf(QString texto) {
  // CR LF pairs first become LF, so that existing pairs are not turned into CR CR LF.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return texto;
}

}  // namespace

// A "&H" prefix is read as hexadecimal: at most 16 digits, stopping at the first character that is
// not a hex digit, so "&HFF" gives 255 and "&H" alone gives 0; any other text goes to
// leadingNumber.
double numeroTexto(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
    qint64 valor = 0;
    for (qsizetype i = 2; i < t.size() && i < 18; ++i) {
      const char16_t ch = t[i].unicode();
      int d = -1;
      if (ch >= u'0' && ch <= u'9')
        d = ch - u'0';
      else if (ch >= u'A' && ch <= u'F')
        d = ch - u'A' + 10;
      else if (ch >= u'a' && ch <= u'f')
        d = ch - u'a' + 10;
      if (d < 0) break;
      valor = valor * 16 + d;
    }
    return double(valor);
  }
  return leadingNumber(t);
}

OpcoesHistoria leOpcoes(const QString& texto) {
  OpcoesHistoria o;
  // Any capital R turns rotation on, with or without a time: "R(5)" gives rotation and 5 seconds,
  // while "R" alone gives rotation only.
  o.rodar = texto.contains(QLatin1Char('R'));
  static const QRegularExpression rodar(QStringLiteral(R"(R\(\s*([0-9.]+)\s*\))"));
  static const QRegularExpression linhas(QStringLiteral(R"(L\(\s*([0-9.]+)\s*\))"));
  if (const auto m = rodar.match(texto); m.hasMatch())
    o.segundosVarredura = int(leadingNumber(m.captured(1)));
  if (const auto m = linhas.match(texto); m.hasMatch()) o.linhas = float(leadingNumber(m.captured(1)));
  return o;
}

// The placeholders at index 0 let cell, text and figure numbers index the arrays directly.
StoryBoard::StoryBoard() {
  celulas_.append(Celula{});
  textos_.append(CaixaTexto{});
  paleta_.append(FiguraPaleta{});
}

// ---------------------------------------------------------------- the story

void StoryBoard::recebeTextoAula(const QString& texto) {
  // The board being left is kept first, while aula_ and historiaAtual_ still describe it.
  guardaQuadro();
  QString t = texto;
  // A text the reader refuses leaves the last story in the arrays; showing that
  // one again would pass it off as the new one, so the board comes up empty.
  if (!aula_.Le_TextoAula(t).accepted) aula_ = lesson::Aula{};
  const double codigo = aula_.CodAula;
  if (const int slot = memoria_.procura(codigo); slot > 0) {
    // The slot is current before the set-up, so that nothing of this story
    // lands in another story's record.
    historiaAtual_ = slot;
    Monta_Historia();
    // A story found in its slot has left the board once, which kept its board.
    if (quadros_[std::size_t(slot)]) restauraQuadro(*quadros_[std::size_t(slot)]);
    return;
  }
  // No free slot: the story is set up but nothing of it is recorded.
  historiaAtual_ = memoria_.ocupa(codigo);
  // A freshly taken slot starts with no kept board, so nothing is restored into it.
  if (historiaAtual_ > 0) quadros_[std::size_t(historiaAtual_)].reset();
  Monta_Historia();
}

void StoryBoard::guardaQuadro() {
  // Nothing is kept when the story has no slot, or when its slot no longer holds its code, as
  // after CmdBaralho_Click frees it.
  if (historiaAtual_ < 1 || historiaAtual_ > MemoriaHistorias::kSlots) return;
  if (memoria_.procura(aula_.CodAula) != historiaAtual_) return;
  QuadroDeixado q{celulas_, textos_, {}};
  // Only the palette's visibility is kept; the palette's places and tags come back from the
  // set-up.
  for (const FiguraPaleta& f : paleta_) q.paletaVisivel.append(f.Visible);
  quadros_[std::size_t(historiaAtual_)] = std::move(q);
}

void StoryBoard::restauraQuadro(const QuadroDeixado& q) {
  // The same story lays out the same cells, texts and palette: each takes
  // back what the pupil left in it.
  for (qsizetype c = 1; c < std::min(celulas_.size(), q.celulas.size()); ++c) {
    celulas_[c].Visible = q.celulas[c].Visible;
    celulas_[c].figura = q.celulas[c].figura;
    celulas_[c].Tag = q.celulas[c].Tag;
  }
  for (qsizetype k = 1; k < std::min(textos_.size(), q.textos.size()); ++k) {
    textos_[k].Visible = q.textos[k].Visible;
    textos_[k].Text = q.textos[k].Text;
    textos_[k].rect = q.textos[k].rect;
    textos_[k].BackColor = q.textos[k].BackColor;
  }
  for (qsizetype k = 1; k < std::min(paleta_.size(), q.paletaVisivel.size()); ++k)
    paleta_[k].Visible = q.paletaVisivel[k];
}

// The kind and the mode come from mode 1 of the lesson; both are 0 when the lesson has no mode 1.
int StoryBoard::CodAtividade() const { return aula_.Modos.contains(1) ? aula_.Modos(1).CodAtividade : 0; }
int StoryBoard::CodModo() const { return aula_.Modos.contains(1) ? aula_.Modos(1).CodModo : 0; }

bool StoryBoard::usoUnico() const {
  const int a = CodAtividade();
  // Single use: in figure kinds with mode 4, a figure placed on the board leaves the palette
  // (Limpa_Quadro).
  return (a == 1 || a == 2) && CodModo() == 4;
}

void StoryBoard::Monta_Historia() {
  // The order matters: the defaults, then the formats (which read and then overwrite
  // ajustes_.Formato), then the grid from the strip count the formats may set, then the cells on
  // that grid, and last the palette, whose presets need the cells to be in place.
  Valores_Padrao();
  // The width is reset before Monta_Celulas multiplies it by the cells' factor; without the reset
  // it would shrink with each story.
  larguraPic_ = kLarguraPic;
  for (qsizetype i = 0; i < celulas_.size(); ++i) {
    celulas_[i].Visible = false;
    if (i < textos_.size()) {
      textos_[i].Text.clear();
      textos_[i].Visible = false;
    }
  }
  previewFigura_ = 0;
  previewValido_ = false;
  // A mark left from the last story would take every preset of this one.
  marca_.Visible = false;
  marca_.Tag = QStringLiteral("0");
  Le_Formatos();
  geometria_ = Monta_Quadro(ajustes_.Linhas_Quadro, ajustes_.Divisoes_Linha);
  meiosVisiveis_ = true;
  Monta_Celulas();
  // Only the placeholder is kept, so that Carrega_Paleta numbers this story's figures from 1.
  paleta_.resize(1);
  Monta_Abas();
}

void StoryBoard::Le_Formatos() {
  // The options come from the format text as it stood, which the defaults have
  // just made "1": none of them takes effect.
  const QString opcoes = ajustes_.Formato;
  // For example, kind 2 and mode 4 give "24".
  ajustes_.Formato = QString::number(CodAtividade()) + QString::number(CodModo());
  comSom_ = aula_.Modos.contains(1) && aula_.Modos(1).ComSom;
  const OpcoesHistoria o = leOpcoes(opcoes);
  if (o.rodar) {
    menus_.RF = true;
    ajustes_.Rodar = true;
  } else {
    menus_.RF = false;
  }
  // The interval is in milliseconds: "R(5)" gives 5000, held within the timer's bounds.
  if (o.segundosVarredura > 0) {
    timer_.Enabled = true;
    timer_.Interval = std::clamp(o.segundosVarredura * 1000, Temporizador::kMinimo, Temporizador::kMaximo);
  }
  // A strip count under 2 becomes 2: "L(1.5)" gives 2 strips, and "L(3)" gives 3.
  if (o.linhas > 0) ajustes_.Linhas_Quadro = o.linhas < 2 ? 2.0f : o.linhas;
}

// The array grows until index n exists and never shrinks, so cells from an earlier, larger board
// remain past the current count.
void StoryBoard::garanteCelulas(int n) {
  while (celulas_.size() <= n) celulas_.append(Celula{});
}

void StoryBoard::garanteTextos(int n) {
  while (textos_.size() <= n) textos_.append(CaixaTexto{});
}

void StoryBoard::Monta_Celulas() {
  const int tipo = CodAtividade();
  const LayoutCelulas l = stories::Monta_Celulas(geometria_, tipo, ajustes_.Divisoes_Linha);
  ajustes_.Divisoes_Linha = l.Divisoes_Linha;
  colunasQuadro_ = l.Colunas_Quadro;
  // The width is multiplied, not set: with the 2-by-8 grid, kind 1 gives 12000 × 0.8125 = 9750
  // twips.
  larguraPic_ *= l.fatorLargura;
  if (tipo == 1 || tipo == 2) {
    const int n = int(l.figuras.size());
    garanteCelulas(n);
    garanteTextos(n);
    for (int c = 1; c <= n; ++c) {
      celulas_[c].rect = l.figuras[c - 1];
      celulas_[c].Visible = false;
      if (tipo == 2) {
        CaixaTexto& t = textos_[c];
        t.rect = l.textos[c - 1];
        // The tag keeps the box's normal height, width and colour text for Volta_Texto_Normal to
        // read back; with the example grid it starts with "125;375;".
        t.Tag = QString::number(t.rect.height()) + QLatin1Char(';') + QString::number(t.rect.width()) +
                QLatin1Char(';') + ajustes_.Cor_Texto_Normal;
        t.BackColor = qint64(numeroTexto(ajustes_.Cor_Texto_Normal));
        t.Visible = false;
      }
    }
  } else if (tipo == 3) {
    garanteTextos(int(l.textos.size()));
    for (int k = 1; k <= l.textos.size(); ++k) {
      textos_[k].rect = l.textos[k - 1];
      textos_[k].Visible = false;
    }
  }
  if (l.Num_Celulas) numCelulas_ = *l.Num_Celulas;
}

void StoryBoard::Monta_Abas() {
  const lesson::PieceTable& p = aula_.Pecas;
  // A lesson with no pieces gives no tabs and an empty palette.
  const int pecas = p.isDimensioned() ? p.ubound(1) : 0;
  abas_.clear();
  // Tab i is named by the text of sub-piece 1 of piece i, and is empty when that sub-piece is
  // missing.
  for (int i = 1; i <= pecas; ++i) abas_.append(p.contains(i, 1) ? p(i, 1).Texto : QString());
  Exibe_Linhas(ajustes_.Mostra_Linhas);
  Exibe_Colunas(ajustes_.Mostra_Colunas);
  Carrega_Paleta();
  // The first tab is current after every set-up.
  abaAtual_ = 0;
}

void StoryBoard::Carrega_Paleta() {
  const lesson::PieceTable& p = aula_.Pecas;
  pecasPaletaLinhas_ = p.isDimensioned() ? p.ubound(1) : 0;
  pecasPaletaColunas_ = p.isDimensioned() ? p.ubound(2) : 0;
  pecasPaleta_.clear();
  // A flat array of pieces by sub-pieces, with row i starting at (i − 1) × columns; missing
  // sub-pieces keep a default entry.
  pecasPaleta_.resize(qsizetype(pecasPaletaLinhas_) * pecasPaletaColunas_);
  for (int i = 1; i <= pecasPaletaLinhas_; ++i) {
    // The cursor restarts for each piece, which has its own tab; the size depends on the table's
    // sub-piece bound, not on how many figures the piece has.
    CursorPaleta cursor(tamanhoFigura(pecasPaletaColunas_));
    for (int j = 1; j <= pecasPaletaColunas_; ++j) {
      if (!p.contains(i, j)) continue;
      const lesson::SubPeca& sp = p(i, j);
      // Sub-pieces without a figure get no palette entry and take no number.
      if (sp.Figura.isEmpty()) continue;
      // k is the number this figure will have in paleta_; it is stored as Indice_Fig so that a tag
      // can lead back to it.
      const int k = int(paleta_.size());
      PecaPaleta& pp = pecasPaleta_[qsizetype(i - 1) * pecasPaletaColunas_ + (j - 1)];
      pp = PecaPaleta{sp.Figura, sp.Som, sp.Texto, sp.Opcao, k};
      FiguraPaleta f;
      f.peca = i;
      f.subPeca = j;
      f.Tag = QString::number(i) + QLatin1Char('/') + QString::number(j);
      f.ToolTipText = sp.Texto;
      f.rect = QRect(cursor.posicao(), QSize(cursor.tamanho(), cursor.tamanho()));
      paleta_.append(f);
      cursor.avanca();
      // Presets are part of the story itself, not of what the pupil did: they
      // are placed again by every set-up and so never recorded.
      if (Acerta_Celula(paleta_.back().Tag) > 0) Seleciona_Celula(k, false);
    }
  }
}

// ---------------------------------------------------------------- board

int StoryBoard::Celula_Livre() const {
  // A free cell is the first hidden one among 1..numCelulas_; the result is 0 when all are shown
  // or the board has no cells.
  for (int c = 1; c <= numCelulas_ && c < celulas_.size(); ++c) {
    if (!celulas_[c].Visible) return c;
  }
  return 0;
}

void StoryBoard::Seleciona_Celula(int n, bool grava) {
  // The free cell is found before anything changes, and the figure is recorded even when it does
  // not exist or ends up not being placed.
  int c = Celula_Livre();
  if (grava) memoria_.grava(historiaAtual_, n);
  if (!figuraExiste(n)) return;
  const FiguraPaleta& f = paleta_[n];
  // Without a mark, the figure goes into the next free cell; with one, it replaces the figure in
  // the marked cell.
  if (!marca_.Visible) {
    if (c > 1 && celulas_[c - 1].figura == n) return;  // the previous cell shows it already
    if (c == 0) return;                                // the board is full
    Celula& cel = celulas_[c];
    cel.figura = n;
    cel.Visible = true;
    cel.Tag = f.Tag;
    if (comTextos() && textoExiste(c)) {
      textos_[c].Visible = true;
      textos_[c].Text = f.ToolTipText;
    }
    // In single use, the placed figure leaves the palette.
    Limpa_Quadro(c, false);
    Som_Celula(cel.Tag);
    return;
  }
  // The mark's tag holds its cell number, set by FrelG_Click.
  c = int(numeroTexto(marca_.Tag));
  if (!celulaExiste(c)) return;
  celulas_[c].figura = n;
  celulas_[c].Visible = true;
  // The marked cell's old figure goes back to the palette before its tag is replaced; the new
  // figure is then hidden from the palette.
  Limpa_Quadro(c, true);
  celulas_[c].Tag = f.Tag;
  if (comTextos() && textoExiste(c)) {
    textos_[c].Visible = true;
    textos_[c].Text = f.ToolTipText;
  }
  Limpa_Quadro(c, false);
}

void StoryBoard::Limpa_Quadro(int c, bool visivel) {
  if (!celulaExiste(c) || !usoUnico()) return;
  const QString& tag = celulas_[c].Tag;
  // A tag that reads 0 or less, such as the mark's "0", names no piece.
  if (tag.isEmpty() || numeroTexto(tag) <= 0) return;
  const PecaPaleta* pp = pecaDaReferencia(tag);
  // A tag left from an earlier story may name nothing in this palette.
  if (!pp || !figuraExiste(pp->Indice_Fig)) return;
  paleta_[pp->Indice_Fig].Visible = visivel;
}

void StoryBoard::FrelG_Click(int c) {
  if (!celulaExiste(c)) return;
  // A click switches the mark: a second click on any cell removes it rather than moving it to that
  // cell.
  marca_.Visible = !marca_.Visible;
  if (!marca_.Visible) {
    marca_.Tag = QStringLiteral("0");
    return;
  }
  const QRectF r = celulas_[c].rect;
  // The mark is the cell's box moved 5 inward and made 5 smaller: (0, 0, 500, 500) gives (5, 5,
  // 495, 495).
  marca_.rect = QRectF(r.left() + 5, r.top() + 5, r.width() - 5, r.height() - 5);
  marca_.Tag = QString::number(c);
}

void StoryBoard::setTexto(int k, const QString& texto) {
  if (textoExiste(k)) textos_[k].Text = texto;
}

void StoryBoard::Texto_DblClick(int k) {
  if (!textoExiste(k)) return;
  // The colour decides: a box already in the highlight colour goes back to normal, and any other
  // box is enlarged.
  if (textos_[k].BackColor != qint64(numeroTexto(ajustes_.Cor_Texto_Destaque))) {
    Aumenta_Texto(k);
  } else {
    Volta_Texto_Normal(k);
  }
}

void StoryBoard::Aumenta_Texto(int k) {
  if (!textoExiste(k)) return;
  CaixaTexto& t = textos_[k];
  t.rect.setWidth(2 * t.rect.width());
  t.BackColor = qint64(numeroTexto(ajustes_.Cor_Texto_Destaque));
}

void StoryBoard::Volta_Texto_Normal(int k) {
  if (!textoExiste(k)) return;
  CaixaTexto& t = textos_[k];
  // The tag holds "height;width;colour", written by Monta_Celulas for kind 2.
  const QStringList campos = t.Tag.split(QLatin1Char(';'));
  const double altura = campos.size() > 0 ? numeroTexto(campos[0]) : 0;
  const double largura = campos.size() > 1 ? numeroTexto(campos[1]) : 0;
  // A box without its normal size (a text strip) stays as it is rather than
  // shrinking to nothing.
  if (campos.size() < 3 || altura <= 0 || largura <= 0) return;
  t.rect.setHeight(altura);
  t.rect.setWidth(largura);
  t.BackColor = qint64(numeroTexto(campos[2]));
}

void StoryBoard::Corr_Texto_Click() {
  for (int t = 1; t < textos_.size(); ++t) {
    // b is the box in the strip below, in the same column: with 3 cells per strip, box 1 is
    // checked against box 4.
    const int b = t + colunasQuadro_;
    // Boards without a strip below (text strips) have nothing to correct.
    if (textoExiste(b)) {
      const QString m = textos_[t].Text;
      const QString p = textos_[b].Text;
      // Texts equal in any letter case are left alone. Otherwise the lower text keeps the upper's
      // characters where they match exactly and takes "*" elsewhere, at the upper's length: "GATO"
      // against "gAtx" gives "*A**".
      if (m.compare(p, Qt::CaseInsensitive) != 0) {
        QString r;
        r.reserve(m.size());
        for (qsizetype x = 0; x < m.size(); ++x) r += x < p.size() && p[x] == m[x] ? m[x] : QLatin1Char('*');
        textos_[b].Text = r;
      }
    }
    // Only the first strip's boxes serve as models, so the loop stops after box colunasQuadro_.
    if (t == colunasQuadro_) break;
  }
}

void StoryBoard::LimpFrel_Click() {
  for (int c = 1; c <= numCelulas_ && c < celulas_.size(); ++c) {
    celulas_[c].Visible = false;
    celulas_[c].figura = 0;
    if (textoExiste(c)) textos_[c].Visible = false;
    // The cell's tag is kept, so in single use its figure goes back to the palette.
    Limpa_Quadro(c, true);
  }
}

void StoryBoard::CmdBaralho_Click() {
  // Freeing the slot and its kept board makes the next visit to this lesson start afresh.
  memoria_.libera(historiaAtual_);
  if (historiaAtual_ >= 1 && historiaAtual_ <= MemoriaHistorias::kSlots)
    quadros_[std::size_t(historiaAtual_)].reset();
  LimpFrel_Click();
}

// ---------------------------------------------------------------- palette

void StoryBoard::setAbaAtual(int aba) {
  // A tab outside the list is ignored.
  if (aba >= 0 && aba < abas_.size()) abaAtual_ = aba;
}

const PecaPaleta* StoryBoard::pecaPaleta(int i, int j) const {
  if (i < 1 || j < 1 || i > pecasPaletaLinhas_ || j > pecasPaletaColunas_) return nullptr;
  return &pecasPaleta_[qsizetype(i - 1) * pecasPaletaColunas_ + (j - 1)];
}

const PecaPaleta* StoryBoard::pecaDaReferencia(const QString& referencia) const {
  // The piece is the leading number and the sub-piece is the number after the slash: "2/3" gives
  // piece 2, sub-piece 3, while "0" gives nothing.
  const double i = numeroTexto(referencia);
  const double j = numeroTexto(depoisDaBarra(referencia));
  if (i < 1 || j < 1 || i > pecasPaletaLinhas_ || j > pecasPaletaColunas_) return nullptr;
  return pecaPaleta(int(i), int(j));
}

int StoryBoard::Acerta_Celula(const QString& tag) const {
  const PecaPaleta* pp = pecaDaReferencia(tag);
  // The sub-piece's option text, read as a number and rounded half to even; the result is 0 when
  // the tag names no sub-piece.
  return pp ? arredonda(numeroTexto(pp->Opcao)) : 0;
}

void StoryBoard::Fig_MouseDown(int k, bool botaoDireito) {
  if (!figuraExiste(k)) return;
  if (botaoDireito) {
    // The right button only plays the sound; the left one places the figure and records it.
    Som_Celula(paleta_[k].Tag);
  } else {
    Seleciona_Celula(k);
  }
}

void StoryBoard::Fig_MouseMove(int k) {
  // A running scan owns the preview.
  if (timer_.Enabled || previewNumero_ == k || !figuraExiste(k)) return;
  previewFigura_ = k;
  previewNumero_ = k;
  previewValido_ = true;
}

void StoryBoard::Som_Celula(const QString& referencia) {
  const PecaPaleta* pp = pecaDaReferencia(referencia);
  if (!pp || pp->Som.isEmpty() || !comSom_) return;
  // Nothing plays when no player is set.
  if (tocaSom) tocaSom(pp->Som);
}

// ---------------------------------------------------------------- scanning

int StoryBoard::Timer_Timer() {
  // The scan steps to the next figure and wraps after the last: with 5 figures, figure 5 is
  // followed by figure 1.
  int n = previewNumero_ + 1;
  if (n >= paleta_.size()) n = 1;
  if (!figuraExiste(n)) {
    // No figure to show (an empty palette): start again from the first.
    previewNumero_ = 1;
    return 0;
  }
  const FiguraPaleta& f = paleta_[n];
  // The tab is the piece number from the tag, minus 1: figure "3/2" shows tab 2.
  abaAtual_ = int(numeroTexto(f.Tag)) - 1;
  destaqueRect_ = f.rect;
  destaqueVisivel_ = true;
  previewFigura_ = n;
  previewNumero_ = n;
  previewValido_ = true;
  // The figure now in view; the result is 0 when there is none.
  return n;
}

void StoryBoard::Form_KeyPress(int caractere) {
  switch (caractere) {
    case '+':
      // "+" adds 100 ms only while scanning and while the result stays within the maximum; "−"
      // takes away 100 ms while scanning and while the interval is above the minimum.
      if (ajustes_.Rodar && timer_.Interval + 100 <= Temporizador::kMaximo) timer_.Interval += 100;
      break;
    case '-':
      if (ajustes_.Rodar && timer_.Interval >= Temporizador::kMinimo + 1) timer_.Interval -= 100;
      break;
    // Escape hides the mark but leaves its tag, which the next FrelG_Click sets again.
    case 27: marca_.Visible = false; break;
    default:
      // Any other key, while scanning, places the figure in view.
      if (ajustes_.Rodar && previewValido_ && figuraExiste(previewNumero_)) Seleciona_Celula(previewNumero_);
      break;
  }
}

void StoryBoard::Form_KeyUp(int tecla) {
  // 46 is the Delete key in Windows key codes; it removes the marked cell.
  if (tecla == 46) Seleciona_Destaque();
}

void StoryBoard::Seleciona_Destaque() {
  if (!marca_.Visible) return;
  marca_.Visible = false;
  const int n = int(numeroTexto(marca_.Tag));
  // A mark on a cell this board does not lay out only goes away.
  if (n < 1 || n > numCelulas_ || !celulaExiste(n)) {
    marca_.Tag = QStringLiteral("0");
    return;
  }
  // The removed figure goes back to the palette first, and later cells then move down one:
  // removing cell 2 of 4 moves cell 3 to 2 and cell 4 to 3, and hides cell 4.
  Limpa_Quadro(n, true);
  marca_.Tag = QStringLiteral("0");
  // The text array is grown to the cell count, because the shift reads text k + 1 for every cell,
  // even on boards without text boxes.
  garanteTextos(numCelulas_);
  if (n == numCelulas_) {
    celulas_[n].Visible = false;
    textos_[n].Visible = false;
    celulas_[n].Tag.clear();
    return;
  }
  for (int k = n; k <= numCelulas_ - 1; ++k) {
    celulas_[k].figura = celulas_[k + 1].figura;
    celulas_[k].Visible = celulas_[k + 1].Visible;
    celulas_[k].Tag = celulas_[k + 1].Tag;
    textos_[k].Text = textos_[k + 1].Text;
    textos_[k].Visible = textos_[k + 1].Visible;
    if (celulas_[k + 1].Visible) {
      celulas_[k + 1].Visible = false;
      textos_[k + 1].Visible = false;
    }
  }
}

// ---------------------------------------------------------------- menus

void StoryBoard::Exibe_Linhas(const QString& flag) {
  // At set-up, the lines show only when the flag is "True" and the menu was off; a menu already on
  // is turned off.
  menus_.OpExibeLinhas = flag == QStringLiteral("True") && !menus_.OpExibeLinhas;
  linhasVisiveis_ = menus_.OpExibeLinhas;
}

void StoryBoard::Exibe_Colunas(const QString& flag) {
  menus_.ExbCol = flag == QStringLiteral("True") && !menus_.ExbCol;
  colunasVisiveis_ = menus_.ExbCol;
}

void StoryBoard::OpExibeLinhas_Click() {
  menus_.OpExibeLinhas = !menus_.OpExibeLinhas;
  linhasVisiveis_ = menus_.OpExibeLinhas;
}

void StoryBoard::ExbCol_Click() {
  menus_.ExbCol = !menus_.ExbCol;
  colunasVisiveis_ = menus_.ExbCol;
}

void StoryBoard::ELM_Click() {
  menus_.ELM = !menus_.ELM;
  meiosVisiveis_ = menus_.ELM;
}

void StoryBoard::RF_Click() {
  // Turning scanning off also hides the highlight; the timer follows the menu either way.
  if (menus_.RF) {
    menus_.RF = false;
    destaqueVisivel_ = false;
    ajustes_.Rodar = false;
  } else {
    menus_.RF = true;
    ajustes_.Rodar = true;
  }
  timer_.Enabled = menus_.RF;
}

// ---------------------------------------------------------------- printing

CelulaImpressa StoryBoard::celulaImpressa(int k) const {
  CelulaImpressa p;
  // A cell the board does not lay out prints as an empty, hidden cell.
  if (!celulaExiste(k)) return p;
  const Celula& c = celulas_[k];
  p.visivel = c.Visible;
  // temFigura follows the figure number, which a hidden cell can still hold; a visible cell whose
  // tag names no sub-piece prints without a picture.
  p.temFigura = c.figura != 0;
  if (c.Visible) {
    const PecaPaleta* pp = pecaDaReferencia(c.Tag);
    // N_Fig turns the sub-piece's figure name into a file; without it, no file is given.
    if (pp && N_Fig) p.figura = N_Fig(pp->Figura);
    if (textoExiste(k)) p.texto = comCrLf(textos_[k].Text);
  }
  return p;
}

}  // namespace tavelo::stories
