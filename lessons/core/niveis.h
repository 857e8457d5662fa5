#pragma once
// The lesson tree's levels as the lesson runner walks them: level n (1 to 8)
// is field n of each ";"-joined table, as the rest of the runner reads them.
#include <QString>

namespace tavelo::lessons {

inline const QString kCodigosNiveis = QStringLiteral("Disc;Proj;Top;Tema;Nivel;Disciplina;Rot;Exec");
inline const QString kTitulosListas =
    QStringLiteral("Disciplinas:;Projetos:;Tópicos:;Temas:;Niveis:;Disciplinas:;Roteiros:");
inline const QString kNomesNiveis = QStringLiteral("Disciplina;Projeto;Tópico;Tema;Nivel;Disciplina;Roteiro");
inline const QString kPrefixoTitulo = QStringLiteral("Tavelo | ");

// Level codes used by name.
inline const QString kNivelDisc = QStringLiteral("Disc");
inline const QString kNivelNivel = QStringLiteral("Nivel");
inline const QString kNivelDisciplina = QStringLiteral("Disciplina");
inline const QString kNivelRot = QStringLiteral("Rot");

// Field n (1-based) of a ";"-joined table; empty outside it.
QString campoTabela(const QString& tabela, int n);
// The 1-based position of a level code in kCodigosNiveis (exact match); 0 when absent.
int posicaoNivel(const QString& codigo);

}  // namespace tavelo::lessons
