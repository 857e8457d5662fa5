#pragma once
// FEditor: the drawing editor's main form ("Editor de Desenhos - Tavelo"). It
// shows the program's drawing, tools, palettes and picture menu, lays them out
// for the mode, and forwards every click to the program's tools and palettes.
// Controls carry the system's names (CmdCor_7, ImgCarimbo_3, CmdObjeto_6 ...).
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "drawing/core/drawing_core.h"

class QAction;
class QComboBox;
class QDialog;
class QGroupBox;
class QMenu;

namespace tavelo::drawing {

class FIni;
class Zudozir;

// A button of the picture menu: a picture box holding an image and a label.
class BotaoMenu : public QFrame {
  Q_OBJECT
 public:
  BotaoMenu(const QString& nome, const QString& texto, const QPixmap& figura, int slot, QWidget* parent);
  int slot() const { return slot_; }
  void realca(bool sim);
  QLabel* imagem() const { return img_; }
  QLabel* legenda() const { return lbl_; }
 signals:
  void clicado();
  void passou(int slot);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLabel* img_;
  QLabel* lbl_;
  int slot_;
};

// A control that reports which button pressed it and pointer moves over it.
class Pressionavel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void pressionado(int botao);
  void passou();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

class FEditor : public QWidget, public TelaEditor {
  Q_OBJECT
 public:
  explicit FEditor(DrawingCore& programa, QWidget* parent = nullptr);
  ~FEditor() override;

  Zudozir* D() const { return d_; }
  FIni* fini() const { return fini_.get(); }

  // --- TelaEditor ---
  qint32 janela() override;
  void IniciaAula() override;
  void esconde() override { hide(); }
  void fecha() override;
  void Atualiza_Progresso(const QString& texto) override;
  void Avanca_Progresso(int passos) override;
  void fechaProgresso() override;
  void botaoJogos(const QString& arquivo, const QString& dica, bool visivel) override;
  void limpaAreaTransferencia() override;
  QString areaTransferencia() override;
  void perguntaTexto(const QString& pergunta, const QString& titulo,
                     std::function<void(const QString&)> resposta) override;
  void abreDialogoArquivo(bool salvar, std::function<void(bool salvo)> fim) override;
  void abreDialogoAluno() override;
  bool dialogoAberto() override;
  void terminaDialogos() override;
  void estadoSom(bool tocando) override;
  void avisaHubPronto() override;
  bool enviaHub(quint32 codigo) override;
  bool abreJogo(const QString& arquivo, const QString& pasta) override;

  // Printing and copying: the drawing as an image, with the title strip above it for print.
  QImage imagemImpressao();
  void Imprime();
  void CopiaClipBoard();
  void ImgCenario_Click();
  void ImgAbrir_Click();
  void ImgSalvarComo_Click();
  // Where the file dialog opens: the folder of the last drawing text file, else the current one.
  QString pastaArquivos;

  // The layouts of the three modes and the form's size.
  void Tela_Execucao();
  void Tela_User();
  void Tela_Montagem();
  void Tamanho_Form();
  void Carrega_Carimbo();
  void Desabilita_Menu();
  int BotaoRealcado() const { return botaoRealcado_; }
  // Picks the activity list's entry; the list's handler runs even when the entry stays.
  void selecionaAtividade(int indice);

  // The game button's file.
  QString jogoAtual() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  template <typename T>
  T* cria(QWidget* pai, const QString& nome, int esq, int topo, int larg, int alt);
  void montaMenu();
  void montaFerramentas();
  void montaCarimbos();
  void montaCores();
  void montaTituloImpressao();
  void aplica(const QList<struct PassoTela>& passos);
  void comumExecucaoUser();
  void mostraPrevia(int slot);
  void escondePrevia();
  void menuFundo(bool tocaSom, bool sons);
  void menuCarimbo(std::function<void(EscolhaCarimbo, const QString&)> resposta);
  // A dialog or menu opened without an event loop of its own: the program's
  // messages wait until it has closed. A menu's choice (null for none) is
  // given to escolhida once the menu has closed; the menu goes after it.
  void abreDialogo(QDialog* dialogo);
  void abreMenu(QMenu* menu, std::function<void(QAction*)> escolhida);
  void ImgNovo_Click();
  void CmbAtividade_Click();
  QWidget* controle(const QString& nome) const;
  void figuraEm(QLabel* alvo, const QString& arquivo);

  DrawingCore& p_;
  Zudozir* d_ = nullptr;
  std::unique_ptr<FIni> fini_;
  QFrame* PicMenu = nullptr;
  QGroupBox* FrmFerramentas = nullptr;
  QGroupBox* FrmCores = nullptr;
  QFrame* Frm_Fundo = nullptr;
  QLabel* I = nullptr;
  QLabel* ImgAux = nullptr;
  QLabel* LblCorAtu = nullptr;
  QFrame* PicPrint = nullptr;
  QComboBox* CmbAtividade = nullptr;
  QPushButton* CmdJogos = nullptr;
  QMap<QString, BotaoMenu*> menu_;
  QList<QPushButton*> cores_;      // CmdCor_1..14 at 1..14
  QList<Pressionavel*> carimbos_;  // ImgCarimbo_1..12 at 1..12
  int botaoRealcado_ = 0;
  bool previaVisivel_ = false;
  int slotPrevia_ = 0;
};

}  // namespace tavelo::drawing
