#pragma once
// The block runner program: its core, its windows (the main screen fPrincip,
// the script window fZududo, the side panel fAux) and the other programs as
// the transport reaches them. Only the script window is published and hooked
// (caption "Série: " and the level's name): every message reaches the core
// through it, and every message sent carries its handle.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "blocks/core/blocks_core.h"
#include "blocks/core/desempenho.h"
#include "blocks/core/midia.h"
#include "blocks/forms/programas_sistema.h"
#include "common/util/page_folder.h"

namespace tavelo::blocks {

class FPrincip;
class FZududo;
class FAux;
class FAlunos;
class FGraficos;

class Program : public QObject, public BlocksHost {
  Q_OBJECT
 public:
  // programas: the other programs (nullptr: the real ones).
  explicit Program(LessonPrograms* programas = nullptr);
  ~Program() override;

  // The start-up (Main): false when the program ends before its windows show.
  bool Main(const QString& linhaComando);

  BlocksCore& core() { return *core_; }
  mDravin& estado() { return core_->estado(); }
  FPrincip& fPrincip() { return *principal_; }
  FZududo& fZududo() { return *roteiros_; }
  FAux& fAux() { return *aux_; }
  // The register and the performance report, made when first used.
  FAlunos& fAlunos();
  FGraficos& fGraficos();
  bool temFGraficos() const { return graficos_ != nullptr; }
  // The report's script names (read from the block files when the report first needs them).
  ListasRoteiros& listasRoteiros() { return listas_; }
  // The private folder of the report's pages, removed when the program ends.
  PageFolder& paginas() { return paginas_; }
  // The media copy of the copy box; its folder question goes through setPerguntaPasta.
  CopiaMidia& copiaMidia() { return *copia_; }
  void setPerguntaPasta(PerguntaPasta pergunta) { pergunta_ = std::move(pergunta); }
  // The hooked script window's handle.
  qint32 janela() const { return hWnd_; }
  // Whether the windows exist (the start-up got that far).
  bool carregado() const { return principal_ != nullptr; }
  // Runs work as a handler of the program's gate.
  void emHandler(std::function<void()> work);

  // Opens a discipline's block in a month option and shows the script window
  // (AbreBloco), as a handler of the gate: after the running one, if one runs.
  void AbreBloco(int mes, int disciplina);
  // The end of the program: the closing notices and the reports they bring
  // (BlocksCore::fecha), then the hook withdrawn and the windows gone; after
  // the handler that runs (and the messages it queued).
  void encerra();
  // The main screen's close (also the session's end): a selection in course
  // is ended first, its question asked, then the program ends (encerra).
  void fechaPrincipal();
  // What ends the program once its windows are gone (the application's quit;
  // tests keep their own event loop going).
  void setSaida(std::function<void()> saida) { saida_ = std::move(saida); }

  void fechaRoteiros() override;
  void focaRoteiros() override;
  void encerraPrograma() override;

 private:
  std::unique_ptr<SystemPrograms> sistema_;
  LessonPrograms* programas_;
  std::unique_ptr<BlocksCore> core_;
  std::unique_ptr<FPrincip> principal_;
  std::unique_ptr<FZududo> roteiros_;
  std::unique_ptr<FAux> aux_;
  std::unique_ptr<FAlunos> alunos_;
  std::unique_ptr<FGraficos> graficos_;
  ListasRoteiros listas_;
  PageFolder paginas_;
  PerguntaPasta pergunta_;
  std::unique_ptr<CopiaMidia> copia_;
  qint32 hWnd_ = 0;
  bool encerrando_ = false;
  void abreBloco(int mes, int disciplina);
  void fecha();
  std::function<void()> saida_;
};

}  // namespace tavelo::blocks
