#pragma once
// Tavelo_Ruvo: the configuration object every program but the installer keeps
// for its lifetime. It loads the shared file "RUVO_CNF.TXT" (lines key=value,
// CR LF, Windows-1252), resolves its placeholders, answers key lookups, expands
// "{KEY}" in stored command lines and finds figures, sounds and videos in the
// media folders.
//
// What callers may rely on:
// - Before a successful Init, and after a failed one, every Config answers the
//   empty text; nothing here ever writes the file.
// - Keys are compared ignoring letter case; a missing key gives the empty text.
// - Paths come back as the suite's texts (built with "\"), to be mapped with
//   nativePath at the point of file access; media lookups give the empty text
//   when no file exists.
// - Placeholders: "@" is the "drive" of the file's folder (on this platform the
//   mount point of the file system that holds it; a network folder "\\..." is
//   used whole), "$" (and "@" when the CD holds the file) the CD's root, "#"
//   "@"'s value, or the system folder & "\Tavelo2001" with "/CDROM:" on the
//   command line. Without a CD drive "$" takes "@"'s value; programs without
//   the CD step leave "$" as written.
// - The programs differ in a few rules; each picks its Options preset.
#include <QString>

namespace tavelo {

class UtilAmbiente;

class Tavelo_Ruvo {
 public:
  // When the CD placeholder step runs.
  enum class PassoCD {
    Completo,         // when the text holds "@" or "$", or the CD holds "ruvo_cnf.txt"
    SoComMarcadores,  // only when the text holds "@" or "$"
    Nenhum,           // never: no "$" placeholder
  };
  // Where Nome_Fig's short-name bucket lives.
  enum class BaseBalde {
    MidiaOuSistema,  // RUVO_MM & "\Fig\", else the system folder's "\Tavelo2001\Ruvo_MM\Fig\"
    Sistema,         // always the system folder's "\Tavelo2001\Ruvo_MM\Fig\"
    PastaExe,        // RUVO_EXE cut before "EXE", then "ruvo_mm\fig\"
    SemBalde,        // no bucket candidate
  };

  // What Init does with a read-only pupils' database in the system folder.
  enum class Cadastro {
    UsaSistema,        // RUVO_CAD becomes the system folder
    CopiaParaWindows,  // only when RUVO_CAD's folder lacks the file: RUVO_CAD becomes the
                       // Windows folder, the file is copied there and made writable
  };

  struct Options {
    PassoCD passoCD = PassoCD::Completo;
    Cadastro cadastro = Cadastro::UsaSistema;
    bool pastaDeRede = true;  // "@" of a file in a network folder is that folder
    BaseBalde baseBalde = BaseBalde::MidiaOuSistema;
    QString mensagemVazio = QStringLiteral("Arquivo de configuração vazio ou Unidade não respondendo !");
    // The command line searched for "/CDROM:"; empty: this process's own.
    QString linhaComando;
    // The folder of an empty path; empty: this program's folder.
    QString pastaPrograma;

    static Options forPlayer();        // also the block runner and the book viewer
    static Options forLessonRunner();  // the caller ends the program when Init fails
    static Options forDrawingEditor();
    static Options forCalculator();  // also the story board
    static Options forManager();
  };

  Tavelo_Ruvo();
  explicit Tavelo_Ruvo(Options options);

  // The path of the configuration file that Init resolved ("the first public
  // property"); empty before Init.
  QString caminhoArquivo() const { return caminho_; }
  // The configuration text as loaded (after placeholders) or as SetaCFG left it.
  QString textoConfiguracao() const { return texto_; }

  // Finds and loads the file: arq_cfg is a file, a folder or a drive root
  // ("C:\"); ArqCad names the pupils' database ("\CADASTROS.MDB"). An empty or
  // unreadable file shows the empty-file message (critical icon) through
  // MsgBox, keeps the previous text and returns false.
  bool Init(const QString& arq_cfg, const QString& ArqCad = QString());

  // The value of the key; lista empty: it first receives the configuration
  // text, and the value is looked up in lista.
  QString Config(const QString& Item) const;
  QString Config(const QString& Item, QString& lista) const;

  // The text with every "{KEY}" replaced by Config(KEY). A "{" without "}"
  // takes the rest of the text as the key.
  QString Programa(const QString& ex_programa) const;

  QString N_Fig(const QString& FI_NomeArq) const;
  QString N_Som(const QString& SO_NomeArq) const;
  QString N_Video(const QString& VI_NomeArq) const;
  // The search of one base folder (ending in "\") with further folders joined
  // by ";" (relative ones are taken under the base folder). A whole path is
  // the file itself, found when it exists.
  QString Nome_Fig(QString nome, const QString& dir_fig, const QString& Path_MM = QString()) const;
  QString Nome_Video(const QString& nome, QString dir_video, const QString& Path_MM = QString()) const;
  QString Nome_Som(const QString& nome, QString dir_som, const QString& Path_MM = QString()) const;

  // True when the machine reports at least one audio output.
  bool VerificarPlacaSom() const;

  // Replaces the configuration text (the file is not written).
  void SetaCFG(const QString& sTexto) { texto_ = sTexto; }

 private:
  void cadastro(const QString& ArqCad, UtilAmbiente& ambiente);
  QString baseBalde() const;
  QString procuraMidia(const QString& nome, QString pasta, const QString& Path_MM, const QString& extensao,
                       bool somDoSistema) const;

  Options options_;
  QString caminho_;
  QString texto_;
};

// The "drive" of a native folder: the mount point of the file system that
// holds it, without a final "/"; the empty text for the root file system, so
// that "@\Tavelo" becomes "\Tavelo".
QString driveOfFolder(const QString& nativeFolder);

}  // namespace tavelo
