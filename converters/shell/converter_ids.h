// Control ids that every converter dialog shares (their templates include
// this file too).
#pragma once

#define IDC_LOADPATH 100
#define IDC_SAVEPATH 101
#define IDC_LOADBROWSE 200
#define IDC_SAVEBROWSE 201
#define IDC_LOADLABEL 900
#define IDC_SAVELABEL 901
