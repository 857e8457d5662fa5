#pragma once
// FImpr ("Impressão"), the story board's print preview: the pages of a deck
// or story print, one page viewer each, paged back and forth, printed one by
// one with the print dialog or all without it, 3 seconds apart. The page files
// live in a folder of the preview's own, removed when the preview closes.
#include <QVector>
#include <QWidget>

#include "stories/core/paginas.h"

class QGroupBox;
class QPushButton;
class QStackedWidget;

namespace tavelo {
class PageViewer;
}

namespace tavelo::stories {

class FImpr : public QWidget {
  Q_OBJECT
 public:
  FImpr();
  ~FImpr() override;

  // The print commands of the board: the pages are made and page 1 shown.
  void imprimeBaralho(const StoryBoard& quadro, const MarcaImpressao& marca);
  void imprimeHistoria(const StoryBoard& quadro, const MarcaImpressao& marca);
  // Shown without a modal wait, above the board.
  void mostra();

  void cmdProximo_Click();
  void cmdAnterior_Click();
  void Imprimir_Click();
  void cmdImprTodas_Click();
  void CmdConfigpag_Click();
  void Fecha_Click();

  const Paginacao& paginacao() const { return paginacao_; }
  QString pastaPaginas() const { return arquivos_.folder(); }
  // The viewer of page p (1..4).
  PageViewer* www(int p) const;

  QGroupBox* Cmds;
  QPushButton* CmdConfigpag;
  QPushButton* Imprimir;
  QPushButton* Fecha;
  QPushButton* cmdImprTodas;
  QPushButton* cmdAnterior;
  QPushButton* cmdProximo;
  QStackedWidget* paginas;

 private:
  void carrega();
  void atualiza();

  PageFolder arquivos_{kPastaPaginas};
  Paginacao paginacao_;
  QVector<PageViewer*> www_;
};

}  // namespace tavelo::stories
