// Walking the scene inside the host library.
#pragma once

#include <functional>

class INode;

// Visits every node below parent, depth first, each before its children.
void ForEachNode(INode* parent, const std::function<void(INode*)>& visit);

class Interface;

// The host whose pick mode runs, or null: the viewport clicks of the UI
// script go to it.
Interface* PickingHost();
