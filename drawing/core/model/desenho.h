#pragma once
// The in-memory image of one drawing (the editor's module MObjetos): the header
// values and the stored arrays that the loaders and the drawing-text reader
// fill, that the drawing control copies into its objects, and that the savers
// and the writer read back.
//
// Arrays follow the original's bounds: an entry i is element i, element 0 is
// never used. A list of size 0 was never dimensioned, a list of size 1 has
// upper bound 0; both count as empty.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace tavelo::drawing {

// One stored object (one OB_Objetos row).
struct ObjetoAula {
  qint16 OB_Sequencia = 0;  // 0: the empty place of a deleted object
  qint16 OB_Ordem = 0;
  qint32 TP_Cod = 0;  // 0: empty entry
  QString TP_Tipo;
  float OB_X1 = 0, OB_Y1 = 0, OB_X2 = 0, OB_Y2 = 0;
  QString OB_Detalhe;
  QString FI_NomeArq;
  qint32 FI_Cod = 0;
  QString SO_NomeArq;
  qint32 SO_Cod = 0;
  qint32 CR_Rgb = 0;
  qint32 CR_Cod = 0;
  bool OB_Fixo = false;
  bool operator==(const ObjetoAula&) const = default;
};

struct AtividadeModo {
  qint16 DA_Cod = 0;
  qint16 DM_Cod = 0;
  bool operator==(const AtividadeModo&) const = default;
};

// A stamp of the stamp column or a picture of a colour button.
struct Carimbo {
  QString Arquivo;
  qint32 FI_Cod = 0;
  qint16 Seq = 0;
  bool operator==(const Carimbo&) const = default;
};

struct CorPaleta {
  qint32 CR_Rgb = 0;
  QString CR_Nome;
  bool operator==(const CorPaleta&) const = default;
};

struct CabecalhoDesenho {
  qint32 FI_Cod = 0;
  QString FI_NomeArq;
  QString SO_Cod;  // the initial sound's code as text, "0" for none
  QString SO_NomeArq;
  qint32 CR_Rgb = 0;
  QString DS_Texto;
  bool operator==(const CabecalhoDesenho&) const = default;
};

// The kind numbers that Estrutura_Vazia takes.
enum class Estrutura : int { AtividadesModos = 0, Objetos = 1, Carimbos = 2, Icones = 3 };

// The upper bound of an array (-1 when never dimensioned).
template <typename T>
int limite(const QList<T>& a) {
  return int(a.size()) - 1;
}
// Dimensions an array 1 To n, or 0 To 0 when n < 1.
template <typename T>
void dimensiona(QList<T>& a, int n) {
  a = QList<T>(qMax(n, 0) + 1);
}

// Where the drawing in memory was read from or last stored: the rows of one
// stored drawing ("Zudozir.MDB:9101", "CADASTROS.MDB:3", see carga.h) and
// those rows as one text, so that a save can tell what another machine stored
// since; kTextoDesenho for a drawing read from a drawing text; empty for none.
struct Guardado {
  QString onde;
  QString linhas;
  bool operator==(const Guardado&) const = default;
};
inline const QString kTextoDesenho = QStringLiteral("texto");

// The 14 colours of the palette buttons, in button order (red in the low byte).
const QList<qint32>& coresBotoes();

struct Desenho {
  CabecalhoDesenho cabecalho;
  QList<AtividadeModo> AtividadesModos;
  QList<ObjetoAula> Objetos;
  QList<Carimbo> Carimbos;
  QList<Carimbo> Icones;
  QList<CorPaleta> Cores;
  qint16 Atividade = 0;
  qint16 ModoAtual = 0;
  Guardado guardado;

  bool vazia(Estrutura tipo) const;
  // True when the array of the kind number is empty; a number that names no
  // array shows "Tipo de estrutura inválida!" and answers true.
  bool Estrutura_Vazia(int tipo) const;

  // Clears the header values, keeping the background colour.
  void Limpa_Descricao();
  // Cores := the 14 button colours with empty names (the drawing text's palette).
  void paletaPadrao();
};

}  // namespace tavelo::drawing
