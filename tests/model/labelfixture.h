// A small product database written byte for byte into a folder of its own, removed at the end of the test.
#pragma once

#include "tests/model/filebytes.h"

#include <string>

// A scratch folder that holds the product database's files.
class CFixtureFolder : public ScratchFolder
{
public:
    // Statements, pictograms and products made for the composition rules (UTF-8 text, CR LF).
    void WriteDatabase(const std::string& products) const
    {
        Write("Danger.csv", u8"Code;Mention\r\n"
                            u8"H225;Liquide et vapeurs très inflammables.\r\n"
                            u8"H319;Provoque une sévère irritation des yeux.\r\n"
                            u8"R36/38;Irritant pour les yeux et la peau.\r\n"
                            u8";Ligne au code vide.\r\n"
                            u8"h319;Code en minuscules.\r\n");
        Write("Prudence.csv", u8"Code;Conseil\r\n"
                              u8"P210;Tenir à l'écart de la chaleur.\r\n"
                              u8"P305+P351+P338;EN CAS DE CONTACT AVEC LES YEUX: rincer.\r\n"
                              u8"S2;Conserver hors de la portée des enfants.\r\n"
                              u8"P264:;Code terminé par deux points.\r\n");
        Write("Pictogrammes.csv", "Code;Fichier\r\nGHS02;GHS02.jpg\r\nGHS07;GHS07.jpg\r\n");
        Write("Produits CLP.csv", products);
    }
};
