#pragma once
// Opening the manager's databases: the lesson database RUVO.MDB at start with
// the record sets that stay open for the whole run, and the pupils' database
// on first need. A lesson database that cannot be opened is reported once and
// the caller closes the manager (it cannot serve anything without it). A
// start-up set that cannot be read is read again by what needs it
// (catalog_sets.h, conjunto).
#include <QString>

#include <functional>

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

struct ManagerState;
class Progress;

class LessonDatabase {
 public:
  LessonDatabase(BD& aulas, BD& cadastro, ManagerState& state, Tavelo_Ruvo& cfg, Progress& progress)
      : aulas_(aulas), cadastro_(cadastro), st_(state), cfg_(cfg), progress_(progress) {}

  // The database indicators of the main form: 0 the lesson database, 2 the
  // pupils' database, told once each is open.
  void setIndicatorSink(std::function<void(int)> sink) { indicator_ = std::move(sink); }
  // Runs once the pupils' database is open (the answer log reads the pupil's rows).
  void setCadastroOpened(std::function<void()> callback) { cadastroOpened_ = std::move(callback); }
  // Opens the selection of ready scripts for the current course, the last
  // step of the catalogue.
  void setCatalogueOpened(std::function<void()> callback) { catalogueOpened_ = std::move(callback); }

  // The path of a database: the folder value of key followed by file; a value
  // without ":\" has each ":" made ":\" (D:TAVELO gives D:\TAVELO\RUVO.MDB).
  static QString caminhoBanco(const QString& folder, const QString& file);

  // Opens RUVO.MDB and the start-up record sets. False (after its message)
  // when the configuration names no usable database.
  bool AbreBancoAulas();
  // The record sets opened at start, on the open database.
  void AbreConjuntos();
  void AbreCatalogo();
  void AbreTabelasAulas();
  void AbreClassificacao();
  // Opens "rsJogos" and sets JogosSemArquivo by the games it read; false when
  // it could not be read.
  [[nodiscard]] bool AbreJogos();
  // Opens CADASTROS.MDB, as it is there (never made); true when it is open.
  // It shows nothing: why it did not open goes to *motivo (for the answer
  // writer's notice), and the next need tries again.
  bool AbreCadastro(QString* motivo = nullptr);

 private:
  BD& aulas_;
  BD& cadastro_;
  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  Progress& progress_;
  std::function<void(int)> indicator_;
  std::function<void()> cadastroOpened_;
  std::function<void()> catalogueOpened_;
};

}  // namespace tavelo::manager
