#pragma once
// The printed story: up to four HTML pages of two board cells each, as a deck
// of cards ("Baralho") or as a story ("História"), and the paging of the
// preview between the pages it holds. Widget-free; FImpr shows the pages.
#include <QString>

#include <array>

#include "common/util/page_folder.h"
#include "stories/core/quadro_historia.h"

namespace tavelo::stories {

inline constexpr int kPaginas = 4;

// The maker's line at the top of every page and the mark figure of the cards.
struct MarcaImpressao {
  QString logo;  // figure file of the logo
  QString empresa;
  QString endereco;
  QString figuraCartao;  // figure file of the suite's mark ("TaveloB")
};

// The page texts of the cells a and b (cells 2p - 1 and 2p of page p).
QString paginaBaralho(const CelulaImpressa& a, const CelulaImpressa& b, const MarcaImpressao& marca);
QString paginaHistoria(const CelulaImpressa& a, const CelulaImpressa& b, const MarcaImpressao& marca);

// The cells 2p - 1 and 2p of the board.
std::array<CelulaImpressa, 2> celulasDaPagina(const StoryBoard& quadro, int p);

// The folder of the page files: named after the program, pages in Windows-1252.
inline const PageFolder::Options kPastaPaginas{.name = QString(), .utf8 = false};

// Which page of the preview is in view and which paging buttons work.
class Paginacao {
 public:
  // Page p (1..4) now shows the file, or nothing for the empty text.
  void navega(int p, const QString& arquivo);
  // A page file is shown on page p.
  bool temPagina(int p) const;
  QString local(int p) const { return valida(p) ? locais_[std::size_t(p)] : QString(); }

  int visivel() const { return visivel_; }
  bool proximoHabilitado() const { return proximo_; }
  bool anteriorHabilitado() const { return anterior_; }

  // After a print command page 1 is in view; the buttons keep their state.
  void mostraPrimeira() { visivel_ = 1; }
  void cmdProximo_Click();
  void cmdAnterior_Click();

 private:
  static bool valida(int p) { return p >= 1 && p <= kPaginas; }
  std::array<QString, kPaginas + 1> locais_{};
  int visivel_ = 0;  // 0: none shown yet
  bool proximo_ = true;
  bool anterior_ = false;
};

// The print commands: the deck's pages that hold a card, one after the other
// (cells 2p - 1 and 2p of the board each), or the story pages whose first cell
// holds a picture; page 1 comes into view.
void imprimeBaralho(const StoryBoard& quadro, const MarcaImpressao& marca, PageFolder& arquivos,
                    Paginacao& paginas);
void imprimeHistoria(const StoryBoard& quadro, const MarcaImpressao& marca, PageFolder& arquivos,
                     Paginacao& paginas);

}  // namespace tavelo::stories
