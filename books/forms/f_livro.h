#pragma once
// F_Livro: the book viewer's one main form. It shows the book screen by screen
// on the page area `Tab` (a grid of cells, each a figure, a text box, a sound
// button and an animation button), pages, searches, plays page sounds and
// animation scripts, prints through a preview, and in authoring mode edits the
// book and sends it back to the lesson editor. The form talks to a hub (the
// script manager or the block runner) through the message transport.
//
// Controls carry the names the suite's people know them by as objectName
// (`Pic`, `Txt`, `Som`, `CmdAnima` with the cell index as their "Index"
// property; `BFrente`, `Rodape`, `Salva` ...). Positions are kept in twips and
// placed at 15 twips a pixel. The form's logic that needs no widget lives in
// the books library beside it; the book, the mode and the messages of other
// programs are its core's (BooksCore), which it shows through BooksWindows.
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "books/core/animation_player.h"
#include "books/core/book.h"
#include "books/core/books_core.h"
#include "books/core/layout.h"
#include "books/core/printed_pages.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTextEdit;

namespace tavelo {
class PageViewer;
}

namespace tavelo::books {

class PageArea;

class F_Livro : public QWidget, public BooksWindows {
  Q_OBJECT

 public:
  explicit F_Livro(BooksCore& core, QWidget* parent = nullptr);
  ~F_Livro() override;

  // The window's close (false: the window stays). At the session's end
  // (fimDaSessao) it is also the program's: the preview goes with it, and a
  // hooked viewer, once its hub heard of the book shown, ends instead of
  // waiting hidden for the hub's next book. Kept edits keep the program.
  bool fecha(bool fimDaSessao = false);

  // Start-up once the core has read the command line: an empty book, the start
  // values; in authoring mode the window shows at once.
  void Main();
  // The start values (first screen, grid not built yet), under the hourglass.
  void Opcoes_Padrao();

  // --- What the core asks of the window ---
  QString tituloDoLivro() const override;
  int atividade() const override;
  int modo() const override;
  bool minimizada() const override;
  void restaura() override;
  void mostraLivro() override;
  void mostraJogos(const GameButtons& jogos) override;
  void fechaPeloHub() override;
  void paraTudo() override;

  // --- Book and screens ---
  void Monta_Livro();
  void Mostra_Livro();
  void Avisa_Gerenciador();
  void Acerta_Controles();
  void Monta_Paginas(int& linhas, int& colunas);
  void Monta_Paginas();  // with the book's own lines and columns
  void Mostra_Pagina();
  void Carrega_Imagens(const QString& figuras, const QString& separador);
  void Mostra_Rodape();
  void Vai_Pagina(double tela, int celula, int inicioSelecao, int tamanhoSelecao);
  int Celulas_Por_Pagina();
  void Indice_Pagina2();

  // --- Buttons and events of the form ---
  void Operacao_Click(int index);
  void CmdJogos_Click(int index);
  void CmdHelp_Click();
  void CmdSair_Click();
  void CmdPrimeiro_Click();
  void BAtras_Click();
  void BFrente_Click();
  void CmdUltimo_Click();
  void Rodape_Click();
  void CmdPesquisa_Click(int index);

  // --- Sound and animation ---
  void Toca_Som(const QString& nome);
  void Para_Som();
  void Para_Animacao();
  void CmdAnima_Click(int index);
  void Som_MouseDown(int index, Qt::MouseButton botao);

  // --- Authoring ---
  void VL_Change();
  void VC_Change();
  void VMD_Change();
  void VSMD_Change();
  void CmdOrdena_Click();
  void Apaga_Click();
  void Tab_DblClick();
  void Txt_Change(int index);
  void Salva_Click();
  void CmdLumbra_Click();
  void Pic_MouseDown(int index, Qt::MouseButton botao);
  void Fundo_MouseDown(Qt::MouseButton botao);
  void Men1_Click(int index);
  void MF1_Click(int index);
  void MS1_Click(int index);

  // --- Preview and printing ---
  void Vizualiza_Click();
  void VisuPag_Click();
  void Imprimir_Click();
  void ImpAtual_Click();
  void CmdConfigpag_Click();
  void cmdImprTodas_Click();
  void ImpTodas_Click();
  void Fecha_Click();
  void cmdAnterior_Click();
  void cmdProximo_Click();
  bool previewAberto() const;

  // The answer of an input box (prompt, title, default); Cancel gives the
  // empty text. Tests replace it.
  std::function<QString(const QString& prompt, const QString& titulo, const QString& padrao)> InputBox;
  // The program's own input box, which InputBox calls unless a test replaced it.
  QString caixaDeEntrada(const QString& prompt, const QString& titulo, const QString& padrao);

  // The page area's size in twips.
  double tabWidth() const;
  double tabHeight() const;

  // --- Controls ---
  QMenuBar* menuBar = nullptr;
  QWidget* area = nullptr;  // the client area, below the menu bar
  PageArea* Tab = nullptr;
  QLabel* Fundo = nullptr;
  QLabel* ImgAnim = nullptr;
  QLabel* Titulo = nullptr;
  QList<QLabel*> Pic;
  QList<QTextEdit*> Txt;
  QList<QPushButton*> Som;
  QList<QPushButton*> CmdAnima;
  QFrame* Cmds = nullptr;
  QList<QPushButton*> Operacao;
  QList<QPushButton*> CmdJogos;
  QPushButton* CmdHelp = nullptr;
  QPushButton* CmdLumbra = nullptr;
  QFrame* FrmFunc = nullptr;
  QList<QPushButton*> CmdPesquisa;
  QPushButton* CmdPrimeiro = nullptr;
  QPushButton* BAtras = nullptr;
  QPushButton* BFrente = nullptr;
  QPushButton* CmdUltimo = nullptr;
  QLabel* Rodape = nullptr;
  QFrame* FrmMontagem = nullptr;
  QPushButton* CmdSair = nullptr;
  QPushButton* Salva = nullptr;
  QPushButton* CmdOrdena = nullptr;
  QPushButton* Apaga = nullptr;
  QLabel *RL = nullptr, *RC = nullptr, *RMD = nullptr, *RSMD = nullptr;
  QLineEdit *TL = nullptr, *TC = nullptr, *TMD = nullptr, *TSMD = nullptr;
  QScrollBar *VL = nullptr, *VC = nullptr, *VMD = nullptr, *VSMD = nullptr;
  PageViewer* WWW = nullptr;
  QPushButton* Vizualiza = nullptr;
  QPushButton* CmdConfigpag = nullptr;
  QPushButton* Imprimir = nullptr;
  QPushButton* Fecha = nullptr;
  QPushButton* cmdImprTodas = nullptr;
  QPushButton* cmdAnterior = nullptr;
  QPushButton* cmdProximo = nullptr;
  QMenu* Imp = nullptr;
  QAction* VisuPag = nullptr;
  QAction* ConfPag = nullptr;
  QAction* ImpAtual = nullptr;
  QAction* ImpTodas = nullptr;
  QMenu* Menu1 = nullptr;
  QList<QAction*> Men1;  // 1..4 at indexes 1..4
  QMenu* MF = nullptr;
  QList<QAction*> MF1;
  QMenu* Menus1 = nullptr;
  QList<QAction*> MS1;

  // The pictures loaded so far, by figure name; kept for the whole run.
  QHash<QString, QPixmap> Img;

  // The folder of the printed pages.
  PageFolder& printFolder() { return printFolder_; }
  // The last printed page shown in the preview (a native path).
  QString previewPage() const { return previewPage_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void createControls();
  void createAuthoringFrame();
  void createPrintControls();
  void createMenus();
  void loadCell(int k);
  void unloadCells();
  void place(QWidget* w, const TwipsRect& r);
  void showInitialFigure(int celula, const QString& roteiro);
  QPixmap picture(const QString& nome) const;
  void setSoundButtonColour(QPushButton* botao);
  void applyPrintGrid(int linhas, int colunas, bool setsColumns, bool setsLines);
  PrintContext printContext(const QString& ultimaPasta) const;
  void selectInCell(int celula, int inicio, int tamanho);

  BooksCore& core_;
  BooksState& estado_;
  TimerClock clock_;
  AnimationPlayer player_{clock_};
  PageFolder printFolder_{kPrintFolder};
  QString previewPage_;
  bool filling_ = false;  // cells are being filled: their text changes are not typing
};

}  // namespace tavelo::books
