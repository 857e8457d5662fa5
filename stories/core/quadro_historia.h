#pragma once
// The story board without its widgets: the story read from the lesson, the
// board's cells and texts, the palette of the story's figures, the mark of a
// cell, the scanning highlight and the keys, and the memory of the stories met
// in this run. The form FP shows this state and hands it the pupil's input;
// everything here runs and is tested without a screen.
//
// Indices follow the form's control arrays: cells FrelG(1..), texts Texto(1..)
// and palette figures Fig(1..); element 0 of each is the form's template.
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "common/lesson/estr_peca.h"
#include "stories/core/geometria.h"
#include "stories/core/memoria_historias.h"

namespace tavelo::stories {

// The settings that every set-up starts from (Valores_Padrao).
struct Ajustes {
  float Linhas_Quadro = 2;
  float Divisoes_Linha = 8;
  bool Rodar = false;  // keys select the highlighted figure
  QString Formato = QStringLiteral("1");
  QString Mostra_Linhas = QStringLiteral("False");
  QString Mostra_Colunas = QStringLiteral("False");
  QString Cor_Texto_Normal = QStringLiteral("&HC0E0FF");
  QString Cor_Texto_Destaque = QStringLiteral("&HC0FFFF");
};

// What a story's options text asks for (inert: see Le_Formatos).
struct OpcoesHistoria {
  bool rodar = false;         // "R"
  int segundosVarredura = 0;  // "R(n)"
  float linhas = 0;           // "L(x)", 0 when absent
};
OpcoesHistoria leOpcoes(const QString& texto);

// One sub-piece of the story as the palette keeps it (Pecas_Paleta).
struct PecaPaleta {
  QString Figura;
  QString Som;
  QString Texto_Peca;
  QString Opcao;
  int Indice_Fig = 0;  // the palette figure showing it; 0: none
};

// A palette figure Fig(k).
struct FiguraPaleta {
  int peca = 0;     // i: its tab is i - 1
  int subPeca = 0;  // j
  QString Tag;      // "i/j"
  QString ToolTipText;
  QRect rect;  // twips inside the tab control
  bool Visible = true;
};

// A board cell FrelG(c).
struct Celula {
  QRectF rect;  // board units
  bool Visible = false;
  int figura = 0;  // the palette figure whose picture it holds; 0: no picture
  QString Tag;     // the reference "i/j" of that figure; kept when the cell empties
};

// A text box Texto(c) under a cell, or a text strip.
struct CaixaTexto {
  QRectF rect;
  bool Visible = false;
  QString Text;
  QString Tag;                  // normal height, width and colour, joined by ";"
  qint64 BackColor = 0xFFFFFF;  // &HBBGGRR
};

// The mark of the cell chosen for replacement (Quadro).
struct Marca {
  bool Visible = false;
  QString Tag = QStringLiteral("0");  // the marked cell's number
  QRectF rect;
};

// Check marks of the menus.
struct Menus {
  bool OpExibeLinhas = true;
  bool ExbCol = true;
  bool ELM = false;
  bool Moldura = false;
  bool MF = false;
  bool RF = false;
};

// The scanning timer as the form's QTimer must follow it.
struct Temporizador {
  int Interval = 1000;
  bool Enabled = false;
  static constexpr int kMinimo = 100;
  static constexpr int kMaximo = 65535;  // what the timer accepts
};

// One printed cell: visible on the board, holding a picture, its figure file and text.
struct CelulaImpressa {
  bool visivel = false;
  bool temFigura = false;
  QString figura;
  QString texto;  // lines end with CR LF
};

// The number read from the start of a text: "&H" and hexadecimal digits, or a
// decimal number with "." (0 when it starts with none).
double numeroTexto(const QString& texto);

class StoryBoard {
 public:
  StoryBoard();

  // Services: the figure lookup (N_Fig) and the player of a cell's sound (the
  // sub-piece's sound name). Both may stay empty.
  std::function<QString(const QString&)> N_Fig;
  std::function<void(const QString&)> tocaSom;

  // ----- the story -----
  // A 2060: keeps the board of the story leaving, reads the lesson text, finds
  // the story's slot or gives it one, sets it up and, when it was here before,
  // shows its board as the pupil left it. A text the reader refuses gives an
  // empty board.
  void recebeTextoAula(const QString& texto);
  // The set-up of the lesson held in aula() (Monta_Historia without the reply
  // and the showing, which are the form's).
  void Monta_Historia();
  void Valores_Padrao() { ajustes_ = Ajustes{}; }
  void Le_Formatos();

  lesson::Aula& aula() { return aula_; }
  const lesson::Aula& aula() const { return aula_; }
  const Ajustes& ajustes() const { return ajustes_; }
  bool Com_Som() const { return comSom_; }
  // Activity and mode of the lesson's first mode record (0 without one).
  int CodAtividade() const;
  int CodModo() const;
  bool usoUnico() const;  // mode 4: each figure once
  bool comTextos() const { return ajustes_.Formato.startsWith(QLatin1Char('2')); }

  const MemoriaHistorias& memoria() const { return memoria_; }
  int Historia_Atual() const { return historiaAtual_; }

  // ----- board -----
  const GeometriaQuadro& geometria() const { return geometria_; }
  double larguraPic() const { return larguraPic_; }  // twips
  int Num_Celulas() const { return numCelulas_; }
  int Colunas_Quadro() const { return colunasQuadro_; }
  // Loaded cells and texts, element 0 the template.
  const QList<Celula>& FrelG() const { return celulas_; }
  const QList<CaixaTexto>& Texto() const { return textos_; }
  const Marca& Quadro() const { return marca_; }
  const Menus& menus() const { return menus_; }
  bool linhasVisiveis() const { return linhasVisiveis_; }
  bool colunasVisiveis() const { return colunasVisiveis_; }
  bool meiosVisiveis() const { return meiosVisiveis_; }

  int Celula_Livre() const;
  // Places palette figure n: into the next free cell, or into the marked one.
  // Recorded in the story's slot unless grava is false (figures the set-up places).
  void Seleciona_Celula(int n, bool grava = true);
  void Limpa_Quadro(int c, bool visivel);
  void FrelG_Click(int c);
  // The pupil's own text in a box.
  void setTexto(int k, const QString& texto);
  void Texto_DblClick(int k);
  void Aumenta_Texto(int k);
  void Volta_Texto_Normal(int k);
  void Corr_Texto_Click();
  void LimpFrel_Click();
  // "Limpar Figuras" apart from hiding and showing the form.
  void CmdBaralho_Click();

  // ----- palette -----
  QStringList abas() const { return abas_; }
  int abaAtual() const { return abaAtual_; }
  void setAbaAtual(int aba);
  // Fig(1..), element 0 the template.
  const QList<FiguraPaleta>& Fig() const { return paleta_; }
  int Acerta_Celula(const QString& tag) const;
  // Pecas_Paleta(i, j); null outside its bounds.
  const PecaPaleta* pecaPaleta(int i, int j) const;
  const PecaPaleta* pecaDaReferencia(const QString& referencia) const;
  void Fig_MouseDown(int k, bool botaoDireito);
  void Fig_MouseMove(int k);
  void Som_Celula(const QString& referencia);

  // ----- preview and scanning -----
  int previewNumero() const { return previewNumero_; }  // Preview's Tag
  int previewFigura() const { return previewFigura_; }  // the figure it shows; 0: none
  bool destaqueVisivel() const { return destaqueVisivel_; }
  QRect destaque() const { return destaqueRect_; }  // Quadro2, twips in the tab control
  const Temporizador& Timer() const { return timer_; }
  // One scanning step: the figure now highlighted, 0 when the step failed.
  int Timer_Timer();
  void Form_KeyPress(int caractere);
  void Form_KeyUp(int tecla);
  void Seleciona_Destaque();

  // ----- menus -----
  void Exibe_Linhas(const QString& flag);
  void Exibe_Colunas(const QString& flag);
  void OpExibeLinhas_Click();
  void ExbCol_Click();
  void ELM_Click();
  void Moldura_Click() { menus_.Moldura = !menus_.Moldura; }
  void MF_Click() { menus_.MF = !menus_.MF; }
  void RF_Click();
  // Start-up: the middle-line menu gets its check mark.
  void setELM(bool marcado) { menus_.ELM = marcado; }

  // ----- printing -----
  // Cell k as the printed pages see it; a cell the board does not have is
  // hidden and holds no picture.
  CelulaImpressa celulaImpressa(int k) const;

 private:
  // The board as the pupil left it: every cell, text box and palette figure,
  // so that a story that comes back shows what its marks, replacements,
  // deletions and typed texts made of it, not only the figures picked.
  struct QuadroDeixado {
    QList<Celula> celulas;
    QList<CaixaTexto> textos;
    QList<bool> paletaVisivel;
  };
  // Keeps the board of the story on it in that story's slot (not after
  // "Limpar Figuras" freed the slot, nor for a story without one).
  void guardaQuadro();
  void restauraQuadro(const QuadroDeixado& q);

  void Monta_Celulas();
  void Monta_Abas();
  void Carrega_Paleta();
  void garanteCelulas(int n);
  void garanteTextos(int n);
  bool celulaExiste(int c) const { return c >= 1 && c < celulas_.size(); }
  bool textoExiste(int k) const { return k >= 1 && k < textos_.size(); }
  bool figuraExiste(int k) const { return k >= 1 && k < paleta_.size(); }

  lesson::Aula aula_;
  Ajustes ajustes_;
  bool comSom_ = false;
  MemoriaHistorias memoria_;
  int historiaAtual_ = 0;
  std::array<std::optional<QuadroDeixado>, MemoriaHistorias::kSlots + 1> quadros_;  // by slot

  GeometriaQuadro geometria_;
  double larguraPic_ = kLarguraPic;
  int numCelulas_ = 0;
  int colunasQuadro_ = 0;
  QList<Celula> celulas_;
  QList<CaixaTexto> textos_;
  Marca marca_;
  Menus menus_;
  bool linhasVisiveis_ = false;
  bool colunasVisiveis_ = false;
  bool meiosVisiveis_ = true;

  QStringList abas_;
  int abaAtual_ = 0;
  QList<FiguraPaleta> paleta_;
  int pecasPaletaLinhas_ = 0;
  int pecasPaletaColunas_ = 0;
  QList<PecaPaleta> pecasPaleta_;  // row-major, (i - 1) * colunas + (j - 1)

  int previewNumero_ = 0;
  int previewFigura_ = 0;
  // The preview names a figure of this palette: set by a step or the mouse
  // since the last set-up. Until then a key selects nothing.
  bool previewValido_ = false;
  bool destaqueVisivel_ = false;
  QRect destaqueRect_;
  Temporizador timer_;
};

}  // namespace tavelo::stories
