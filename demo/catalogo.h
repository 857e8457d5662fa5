#pragma once
// The demo catalogue: what the fresh installation holds for every program and
// activity kind. Each program or kind describes its demo content in one file of
// demo/conteudo (a function returning a Conteudo), listed once in
// conteudo/lista.h; the installation merges them all and writes the rows, media
// and files. Rows carry fixed codes and are added only when missing, so running
// the installation again leaves one catalogue and keeps what a user changed.
//
// Media are named as the suite looks them up (FI_NomeArq, SO_NomeArq): pieces,
// scripts and catalogue entries refer to a figure or sound by that name, and the
// merged catalogue gives it its code.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

#include "common/schema/schema.h"

namespace tavelo::demo {

// Codes shared by the demo content of every program.
constexpr int kDisciplina = 9001;  // "Atenção"
constexpr int kProjeto = 9001;
constexpr int kTopico = 9001;
constexpr int kTema = 9001;
constexpr int kNivel = 9001;
constexpr int kCurso = 9001;    // CL_ClassificaBancoDeDados: the course the demo scripts belong to
constexpr int kRoteiro = 9001;  // "Ache a figura", the attention script
constexpr int kAluno = 9001;    // the demo pupil (CADASTROS.MDB)
constexpr int kClasse = 9001;   // the demo class (CADASTROS.MDB)

// Where an installation is: what a content's own steps and files are given.
struct Contexto {
  QString pastaDados;           // native data folder (RUVO_MDB, RUVO_CAD, RUVO_CFG)
  QString pastaProgramas;       // native folder of the suite's programs (RUVO_EXE)
  QString arquivoConfiguracao;  // RUVO_CNF.TXT
  QString pastaMidia() const;   // Ruvo_MM
  QString pastaJogos() const;   // DBZUDUDO\Jogos
  // A path inside the data folder ("Zududo/F1/x.kbx").
  QString caminho(const QString& relativo) const;
  // The native path of a database file.
  QString banco(schema::Banco banco) const;
};

// A figure drawn by code. Without `arquivo` it is laid out where the media lookup
// finds its name (Ruvo_MM\Fig, in its bucket, as "<nome>.GIF"); with it, at that
// path inside the data folder, in the format of its extension.
struct Figura {
  int codigo = 0;  // FI_Figuras.FI_Cod; 0: the file only, no row
  QString nome{};  // FI_NomeArq
  std::function<QImage()> desenho{};
  QString arquivo{};
};

// A sound spoken by the speech synthesizer (a tone where there is none), laid
// out like a figure: by default Ruvo_MM\Som\<1st letter>\<nome>.WAV.
struct Som {
  int codigo = 0;  // SO_Sons.SO_Cod; 0: the file only
  QString nome{};  // SO_NomeArq
  QString fala{};  // what is spoken
  QString arquivo{};
};

// Catalogue entries; figure and sound are media names ("" for none).
struct Disciplina {
  int codigo{};
  QString nome{};
  QString filtro = QStringLiteral("EX");  // the word the lesson runner's first level selects by
  QString figura{}, som{};
};
struct Projeto {
  int codigo{};
  QString nome{};
  QList<int> disciplinas{};
  QString figura{}, som{};
};
struct Topico {
  int codigo{};
  QString nome{};
  int projeto{};
  QString figura{}, som{};
};
struct Tema {
  int codigo{};
  QString nome{};
  int topico{};
  QString figura{}, som{};
};
struct Nivel {
  int codigo{};
  QString sigla{};
  int dificuldade{};
  QString figura{}, som{};
};
struct Curso {
  int codigo{};
  QString nome{};
};
// A script: its lessons in order (ROxAU) and the courses it belongs to (ROxCL).
struct Roteiro {
  int codigo{};
  QString nome{};
  int tema{}, nivel{}, disciplina{};
  QList<int> aulas{};
  QList<int> cursos = {kCurso};
  QString figura{}, som{};
  bool pronto = true;
};

// One part of a lesson's piece (SP_SubPecas).
struct Peca {
  int peca{};
  int parte = 1;
  QString figura{}, som{};  // media names
  QString texto{};
  QString contorno{};  // lesson coordinates "x/y&x/y&..."
  int valor = 0;       // SP_Identificador
  QString opcao{};     // SP_Opcao ("@" marks a target, ...)
  int animacao = 0;    // AN_Cod
};
// One mode of a lesson (SM_SubModos): activity, mode, the presentation letters
// (figures, texts, sounds) and the mode's option (a sub-mode, "2").
struct Modo {
  int atividade = 1;
  int modo = 1;
  bool figura = true, texto = false, som = false;
  QString opcao{};
};
// One option of a lesson (OA_OpcoesDeAula), for the command of the lesson's kind
// named `comando` (CM_Nome, as seeded: "INTERVALO", "CHAMA AULA" ...).
struct Opcao {
  QString comando{};
  QString texto{};
  QString figura{};  // media name
  int aula = 0;      // OA_Aula: the lesson it leads to
};
struct Aula {
  int codigo{};
  QString nome{};
  int tipo{};  // TA_Cod: schema::codigo
  QList<Peca> pecas{};
  QList<Modo> modos = {Modo{}};
  QList<Opcao> opcoes{};
  int jogo = 0;  // JG_Cod
};
// A game (JG_Jogos); with content, its file is written into the games folder.
struct Jogo {
  int codigo{};
  QString nome{};
  QString descricao{};
  QString arquivo{};  // a plain file name in DBZUDUDO\Jogos
  QByteArray conteudo{};
};
struct Animacao {
  int codigo{};
  QString compilada{};
  QString descricao{};
};
// A file of the data folder, written when missing.
struct Arquivo {
  QString caminho{};  // inside the data folder, "/" between folders
  std::function<QByteArray(const Contexto&)> conteudo{};
};
// Any other row of the three databases, added unless a row with the same first
// `chave` column values exists.
struct Linha {
  schema::Banco banco{};
  QString tabela{};
  QStringList colunas{};
  QVariantList valores{};
  int chave = 1;
};
// Anything else, run after every row, medium and file is in place.
struct Passo {
  QString descricao{};
  std::function<bool(const Contexto&, QString* erro)> faz{};
};

// The demo content of one program or kind (or, merged, of all of them).
struct Conteudo {
  QString nome{};
  QList<Figura> figuras{};
  QList<Som> sons{};
  QList<Disciplina> disciplinas{};
  QList<Projeto> projetos{};
  QList<Topico> topicos{};
  QList<Tema> temas{};
  QList<Nivel> niveis{};
  QList<Curso> cursos{};
  QList<Roteiro> roteiros{};
  QList<Aula> aulas{};
  QList<Jogo> jogos{};
  QList<Animacao> animacoes{};
  QList<Linha> linhas{};
  QList<Arquivo> arquivos{};
  QList<Passo> passos{};
};

// Every content of conteudo/lista.h, in its order.
const QList<Conteudo>& conteudos();
// All of them merged into one.
const Conteudo& catalogo();

// What is wrong with a catalogue: codes or media names given twice, references
// to media, lessons, scripts, catalogue entries or commands that do not exist.
// Empty when it is sound.
QStringList problemasDoCatalogo(const Conteudo& catalogo);

// Lookups in the merged catalogue; nullptr when there is none.
const Figura* figura(const QString& nome);
const Som* som(const QString& nome);
const Aula* aula(int codigo);
const Roteiro* roteiro(int codigo);
// The lessons of a script, in order.
QList<Aula> aulasDoRoteiro(int codigo);

// Writes the catalogue's rows into the databases of the installation (which
// must hold their schema): RUVO.MDB's catalogue, scripts, lessons, games and
// animations, and every Linha in its database. Rows are added only when missing.
// False with a description when a write failed.
bool gravaCatalogo(const Conteudo& catalogo, const Contexto& contexto, QString* erro);

}  // namespace tavelo::demo
