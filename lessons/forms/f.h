#pragma once
// F ("Tavelo |"): the lesson runner's main window. It draws what the core's
// screen model holds (item buttons, breadcrumb, level options, captions,
// progress) and hands clicks, pointer movement, keys and the hover timer to
// the core. Controls carry their names as objectName: Botao_3, Seq_0, TSeq_0,
// Dif_2, FB_2, Estoria, Tipo, Tit, PicMain, Frame, PgbTempo, Image1, Image2,
// CmdFHist, CmdDesempenho, Command1, CmdInternet, Vizualiza, CmdImprimir, Fecha.
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>

#include "lessons/core/tela.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tavelo {
class ImagemBotao;
class PageViewer;
}  // namespace tavelo

namespace tavelo::lessons {

class LessonsCore;

class F : public QWidget, public ObservadorTela {
  Q_OBJECT
 public:
  // The window's size as designed, in twips.
  static constexpr int kLargura = 12000;
  static constexpr int kAltura = 8700;
  static constexpr int kIntervaloHover = 2000;  // T

  explicit F(LessonsCore& core, QWidget* parent = nullptr);
  ~F() override;

  LessonsCore& core() { return core_; }

  // The buttons of the teacher's windows (history, performance, manuals, the
  // level's page) work only once those windows are attached.
  void habilitaJanelasProfessor(bool sim);

  // The page view: shows the page that constroi writes (its file; "" shows
  // nothing) when it is hidden, else hides it. The level's page and the
  // performance pages use it.
  // titulo names the print job (the printer queue, the PDF): the page's own
  // heading, not the HTML title every page of the suite shares.
  void alternaPagina(const std::function<QString()>& constroi, bool escondeVizualiza, const QString& titulo);
  // Called when the page view is closed by its close button.
  void setAoFecharPagina(std::function<void()> f) { aoFecharPagina_ = std::move(f); }
  void Vizualiza_Click();
  void Fecha_Click();
  void CmdImprimir_Click();
  // The level on screen as a printable page; its file ("" when not written).
  QString CriaHtmlNivel();

  // Called when the window is closed by the user (the program's shut-down).
  void setAoFechar(std::function<void()> f) { aoFechar_ = std::move(f); }

  // The item buttons made so far (Botao(0) ... ), and one of them (null beyond).
  int botoesCriados() const { return static_cast<int>(Botao.size()); }
  ImagemBotao* botao(int k) const { return k >= 0 && k < Botao.size() ? Botao[k] : nullptr; }

  // Controls.
  QLabel* Tipo;
  QLabel* Tit;
  QScrollArea* PicMain;
  QWidget* Area;  // the picture area's content, which holds the buttons
  QVector<ImagemBotao*> Botao;
  // Texto(k): the item's name, shown under its button so that a pupil who
  // cannot hover or hear still reads what each picture stands for.
  QVector<QLabel*> Texto;
  std::array<ImagemBotao*, 6> Seq{};
  std::array<QLabel*, 6> TSeq{};
  QFrame* Frame;
  std::array<QPushButton*, 8> Dif{};
  std::array<ImagemBotao*, 3> FB{};
  QLabel* Estoria;
  QToolButton* Image1;
  QToolButton* Image2;
  QToolButton* CmdFHist;
  QToolButton* CmdDesempenho;
  QToolButton* Command1;
  QToolButton* CmdInternet;
  QToolButton* Vizualiza;
  QToolButton* CmdImprimir;
  QToolButton* Fecha;
  QProgressBar* PgbTempo;
  tavelo::PageViewer* WWW;
  QTimer T;

  // ObservadorTela
  void botaoMudou(int k) override;
  void sequenciaMudou(int k) override;
  void opcoesMudaram() override;
  void rotulosMudaram() override;
  void progressoMudou() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* botaoComando(const char* nome, int icone, const QString& dica, int esquerda, int topo);
  void ajustaArea();

  LessonsCore& core_;
  std::function<void()> aoFechar_;
  std::function<void()> aoFecharPagina_;
  QString tituloPagina_;
  bool ampulheta_ = false;
};

}  // namespace tavelo::lessons
