#include "manager/core/lesson_database.h"

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/schema/abertura.h"
#include "common/util/msgbox.h"
#include "manager/core/progress.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

// How long opening the pupils' database waits for another program's write lock.
constexpr int kEsperaCadastroMs = 250;

// Opens the database file at path on bd, an older file brought to the current
// version; false when it is not there (only the installation lays the
// databases out: a share not mounted leaves its folder empty), is of a newer
// version (said by its own message) or the connection fails.
bool openFile(BD& bd, const QString& path, schema::Banco banco) {
  return schema::abreBanco(bd, banco, path, SourceMode::Existing);
}

// Opens a start-up set. One that cannot be read now is only logged: each list
// or text that needs it reads it again then, and says so when it still cannot.
void abre(BD& bd, const QString& query, const QString& alias, int abertura = 3) {
  if (!bd.openWithParameters(query, alias, {}, abertura, 3, 1, false))
    bd.Log(alias + QStringLiteral(" será lido de novo quando for preciso"));
}

}  // namespace

QString LessonDatabase::caminhoBanco(const QString& folder, const QString& file) {
  QString path = folder + file;
  if (!path.contains(QStringLiteral(":\\"))) path.replace(QLatin1Char(':'), QStringLiteral(":\\"));
  return path;
}

bool LessonDatabase::AbreBancoAulas() {
  progress_.begin(15);
  // No folder (no configuration, or the key missing) is no database: never
  // "\RUVO.MDB" at the root of the file system.
  const QString folder = cfg_.Config(QStringLiteral("RUVO_MDB"));
  const QString path = caminhoBanco(folder, QStringLiteral("\\RUVO.MDB"));
  const bool opened = !folder.trimmed().isEmpty() && openFile(aulas_, path, schema::Banco::Aulas);
  if (!opened) {
    progress_.end();
    // A database another program holds in WAL was found and said so: it is
    // no error of the configuration.
    if (!db::heldInWal(aulas_.FalhaDaConexao()))
      MsgBox(QStringLiteral("Erro no arquivo de Configuração, Banco de Dados não encontrado!!!"), vbCritical);
    return false;
  }
  AbreConjuntos();
  progress_.end();
  if (indicator_) indicator_(0);
  return true;
}

void LessonDatabase::AbreConjuntos() {
  progress_.AvancaProgresso();
  abre(aulas_, QStringLiteral("Select  Fi_Cod,Fi_NomeArq from FI_Figuras"), QStringLiteral("RSFig"));
  progress_.AvancaProgresso();
  abre(aulas_, QStringLiteral("Select  SO_Cod,SO_NomeArq from SO_Sons"), QStringLiteral("RSSom"));
  progress_.AvancaProgresso();
  abre(aulas_, QStringLiteral("Select * from ROxAU Order By RO_Cod,ROAU_Seq"), QStringLiteral("ROxAU"));
  progress_.AvancaProgresso();
  AbreClassificacao();
  progress_.AvancaProgresso();
  AbreTabelasAulas();
  progress_.AvancaProgresso();
  if (!st_.SemRoteiro) {
    abre(aulas_,
         QStringLiteral(
             "SELECT RO_Roteiros.RO_Cod, RO_Roteiros.RO_Nome, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, "
             "RO_Roteiros.TE_Cod, RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.RO_Pronta From "
             "RO_Roteiros WHERE (((RO_Roteiros.RO_Pronta)=True)) order by TE_Cod,NI_Cod,DI_Cod,RO_Nome"),
         QStringLiteral("RSRot"));
  } else {
    AbreCatalogo();
  }
}

void LessonDatabase::AbreCatalogo() {
  // Reads only: no transaction, whose write lock would hold back the lessons
  // other programs save meanwhile.
  progress_.AvancaProgresso();
  const QList<QPair<QString, QString>> sets{
      {QStringLiteral("RSDisc"), QStringLiteral("Select * from DI_Disciplinas order by DI_Nome")},
      {QStringLiteral("RSProj"),
       QStringLiteral(
           "SELECT PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, PR_Projeto.FI_Cod, PR_Projeto.SO_Cod, "
           "PRxDI.DI_Cod FROM PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod order by "
           "DI_Cod,PR_Nome")},
      {QStringLiteral("RSTop"),
       QStringLiteral("SELECT TO_Topicos.TO_Cod, TO_Topicos.TO_Nome, TO_Topicos.FI_Cod, TO_Topicos.SO_Cod, "
                      "TO_Topicos.PR_Cod FROM TO_Topicos order by PR_Cod,TO_Nome")},
      {QStringLiteral("RSTema"),
       QStringLiteral(
           "SELECT TE_Temas.TE_Cod, TE_Temas.TE_Nome, TE_Temas.FI_Cod, TE_Temas.SO_Cod, TE_Temas.TO_Cod "
           "FROM TE_Temas order by TO_Cod,TE_Nome")},
      {QStringLiteral("RSNiv"),
       QStringLiteral("SELECT NI_Niveis.NI_Cod, NI_Niveis.NI_Sigla, NI_Niveis.FI_Cod, NI_Niveis.SO_Cod, "
                      "NI_Niveis.NI_Dificuldade FROM NI_Niveis order by NI_Dificuldade")},
      {QStringLiteral("RSRot"),
       QStringLiteral(
           "SELECT RO_Roteiros.RO_Cod, RO_Roteiros.RO_Nome, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, "
           "RO_Roteiros.TE_Cod, RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.RO_Pronta From "
           "RO_Roteiros WHERE (((RO_Roteiros.RO_Pronta)=True)) order by TE_Cod,NI_Cod,DI_Cod,RO_Nome")},
  };
  for (const auto& [alias, query] : sets) {
    abre(aulas_, query, alias);
    progress_.AvancaProgresso();
  }
  if (catalogueOpened_) catalogueOpened_();
  progress_.AvancaProgresso();
}

void LessonDatabase::AbreTabelasAulas() {
  const QList<QPair<QString, QString>> sets{
      {QStringLiteral("RSTiposAula"),
       st_.ModoMT
           ? QStringLiteral("Select TA_cod,TA_Nome,TA_Descricao,EX_Cod from TA_TiposAula order by TA_Nome")
           : QStringLiteral("Select TA_cod,TA_Nome,EX_Cod from TA_TiposAula order by TA_Nome")},
      {QStringLiteral("RSAtividades"),
       QStringLiteral("Select * from AT_Atividades order by JG_Cod,TA_Cod,AT_Cod")},
      {QStringLiteral("RSModos"),
       QStringLiteral("Select * from MD_Modos order by JG_Cod,TA_Cod,AT_Cod,MD_Cod")},
      {QStringLiteral("RSOA"),
       QStringLiteral(
           "Select OA_OpcoesDeAula.AU_Cod as AU_Cod,CM_ComplementosDeAula.CM_Cod as CM_Cod, "
           "CM_Seq,CM_Nome, FI_Cod,OA_Aula,OA_Texto from OA_OpcoesDeAula,CM_ComplementosDeAula where "
           "CM_ComplementosDeAula.CM_Cod=OA_OpcoesDeAula.CM_Cod  Order by AU_Cod,CM_Seq")},
      {QStringLiteral("RSNomeOp"),
       QStringLiteral("Select TA_Cod,CM_Nome,CM_Cod from CM_ComplementosDeAula order by CM_Seq")},
      {QStringLiteral("EX"), QStringLiteral("Select * from EX_EsquemasExecucao Order By EX_Cod")},
      {QStringLiteral("Tipos"), QStringLiteral("Select TA_Cod,TA_Nome,EE_Cod,EX_Cod from TA_TiposAula")},
      {QStringLiteral("RSAni"), st_.ModoMT
                                    ? QStringLiteral("Select * from AN_Animacoes Order By AN_Descricao")
                                    : QStringLiteral("Select * from AN_Animacoes")},
      {QStringLiteral("Aulas"), QStringLiteral("Select AU_Cod, Au_Nome, TA_Cod, JG_Cod from AU_Aulas")},
  };
  for (const auto& [alias, query] : sets) {
    progress_.AvancaProgresso();
    abre(aulas_, query, alias);
  }
  progress_.AvancaProgresso();
  if (!AbreJogos()) aulas_.Log(QStringLiteral("rsJogos será lido de novo quando for preciso"));
}

bool LessonDatabase::AbreJogos() {
  const QString jogos = QStringLiteral("rsJogos");
  if (!aulas_.openWithParameters(QStringLiteral("SELECT  * FROM JG_Jogos"), jogos, {}, 3, 3, 1, false))
    return false;
  // More than 52 games: the reply names the game's file; the count is the one read now.
  st_.JogosSemArquivo = aulas_.NumeroTotalDeRegistros(jogos) <= 52;
  if (st_.JogosSemArquivo) return true;
  return aulas_.openWithParameters(QStringLiteral("SELECT JG_Jogos.JG_Cod, JG_Jogos.JG_Nome, "
                                                  "JG_Jogos.JG_Descricao, JG_Jogos.JG_Arquivo FROM JG_Jogos"),
                                   jogos, {}, 3, 3, 1, false);
}

void LessonDatabase::AbreClassificacao() {
  abre(aulas_, QStringLiteral("Select * from CL_ClassificaBancoDeDados order by CL_Nome"),
       QStringLiteral("Classific"), 1);
}

bool LessonDatabase::AbreCadastro(QString* motivo) {
  if (st_.CadastroAberto) return true;
  // It opens inside the answer writer (a lesson program waits for the answer
  // to its report) and at each of its retries: never a box, never a file
  // made where the configuration names the pupils' database. Why it did not
  // open goes to the writer, whose notice says it once.
  const QString folder = cfg_.Config(QStringLiteral("RUVO_CAD"));
  if (folder.trimmed().isEmpty()) {
    if (motivo) *motivo = QStringLiteral("Erro no arquivo de Configuração no Cadastro de Alunos !!!");
    return false;
  }
  const QString path = caminhoBanco(folder, QStringLiteral("\\Cadastros.mdb"));
  QString erro;
  // Another program holding the file while it must be upgraded is not waited
  // for: the manager keeps answering, and the answers wait for the next try.
  const schema::Abertura aberto = schema::abreBancoCalado(cadastro_, schema::Banco::Cadastros, path,
                                                          SourceMode::Existing, kEsperaCadastroMs, &erro);
  if (aberto != schema::Abertura::Aberto) {
    if (motivo) *motivo = erro;
    return false;
  }
  st_.CadastroAberto = true;
  if (cadastroOpened_) cadastroOpened_();
  if (indicator_) indicator_(2);
  return true;
}

}  // namespace tavelo::manager
