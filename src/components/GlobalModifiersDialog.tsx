// The restaurant's global modifier groups and their options: listed, created,
// edited and deleted straight on the cloud back end, online only. Each
// opening loads the list again; the dialog reports nothing back. One
// `loading` flag serves every call: it holds back "Add New Group" and the
// submit buttons, never "Edit" or "Delete". Each answer is applied to the
// list by id when it comes, and answers of an earlier opening are dropped.
import { useLayoutEffect, useRef, useState } from "react";
import { useOfflineSync } from "../hooks/useOfflineSync";
import { ModifierService } from "../services/modifierService";
import type { ModifierGroup, ModifierOption, SelectionType } from "../types/modifier";
import {
  EMPTY_OPTION_FORM,
  FormButtons,
  ModifierDialogFrame,
  OptionForm,
  OptionLine,
  RequiredSwitch,
  SelectionTypeSelect,
  groupSummary,
  withOptions,
  type OptionFormValues,
} from "./ModifierDialogParts";
import { errorText } from "../utils/errorText";

export interface GlobalModifiersDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

const OFFLINE_ERROR = "You must be online to manage global modifiers";

interface GroupFormValues {
  name: string;
  selectionType: SelectionType;
  isRequired: boolean;
  minSelections: number;
  /** "" means unlimited. */
  maxSelections: string;
}

const EMPTY_GROUP_FORM: GroupFormValues = {
  name: "",
  selectionType: "single",
  isRequired: false,
  minSelections: 0,
  maxSelections: "",
};

/** The option's quantities, which the form carries without fields for them. */
interface OptionQuantities {
  freeQuantity: number;
  minQuantity: number;
  maxQuantity: number | null;
}

const NEW_OPTION_QUANTITIES: OptionQuantities = {
  freeQuantity: 0,
  minQuantity: 0,
  maxQuantity: null,
};

export function GlobalModifiersDialog({ isOpen, onClose }: GlobalModifiersDialogProps) {
  const { isOnline } = useOfflineSync();
  const [groups, setGroups] = useState<ModifierGroup[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [showGroupForm, setShowGroupForm] = useState(false);
  const [editingGroup, setEditingGroup] = useState<ModifierGroup | null>(null);
  const [groupForm, setGroupForm] = useState(EMPTY_GROUP_FORM);
  const [expandedGroup, setExpandedGroup] = useState<number | null>(null);
  const [showOptionForm, setShowOptionForm] = useState(false);
  const [editingOption, setEditingOption] = useState<ModifierOption | null>(null);
  const [optionForm, setOptionForm] = useState<OptionFormValues>(EMPTY_OPTION_FORM);
  const [quantities, setQuantities] = useState(NEW_OPTION_QUANTITIES);
  // Which opening an answer belongs to; a later opening or a close moves it on.
  const opening = useRef(0);
  const onlineNow = useRef(isOnline);
  onlineNow.current = isOnline;

  // A layout effect: the opening moves on in the same task as the commit, so
  // no earlier answer can land in between.
  useLayoutEffect(() => {
    opening.current += 1;
    setLoading(false);
    if (!isOpen) return;
    const mine = opening.current;
    if (!onlineNow.current) {
      setError(OFFLINE_ERROR);
      return;
    }
    setLoading(true);
    setError(null);
    ModifierService.getGlobalModifierGroups()
      .then(
        (list) => {
          if (opening.current === mine) setGroups(list.map(withOptions));
        },
        (failure: unknown) => {
          if (opening.current === mine)
            setError(errorText(failure, "Failed to load", { nonEmpty: true }));
        },
      )
      .finally(() => {
        if (opening.current === mine) setLoading(false);
      });
  }, [isOpen]);

  /** Runs one call under the shared flag; `apply` sees only an answer of this opening. */
  const run = <T,>(call: () => Promise<T>, apply: (answer: T) => void) => {
    const mine = opening.current;
    setLoading(true);
    call()
      .then(
        (answer) => {
          if (opening.current === mine) apply(answer);
        },
        (failure: unknown) => {
          if (opening.current === mine)
            setError(errorText(failure, "Request failed", { nonEmpty: true }));
        },
      )
      .finally(() => {
        if (opening.current === mine) setLoading(false);
      });
  };

  const closeGroupForm = () => {
    setShowGroupForm(false);
    setEditingGroup(null);
    setGroupForm(EMPTY_GROUP_FORM);
  };

  const closeOptionForm = () => {
    setShowOptionForm(false);
    setEditingOption(null);
    setOptionForm(EMPTY_OPTION_FORM);
    setQuantities(NEW_OPTION_QUANTITIES);
  };

  const openNewGroup = () => {
    setEditingGroup(null);
    setGroupForm(EMPTY_GROUP_FORM);
    setShowGroupForm(true);
  };

  const openEditGroup = (group: ModifierGroup) => {
    setEditingGroup(group);
    setGroupForm({
      name: group.name,
      selectionType: group.selection_type,
      isRequired: group.is_required,
      minSelections: group.min_selections,
      maxSelections: group.max_selections === null ? "" : String(group.max_selections),
    });
    setShowGroupForm(true);
  };

  const submitGroup = () => {
    const body = {
      name: groupForm.name.trim(),
      selection_type: groupForm.selectionType,
      is_required: groupForm.isRequired,
      min_selections: groupForm.minSelections,
      max_selections: groupForm.maxSelections === "" ? null : Number(groupForm.maxSelections),
    };
    if (editingGroup) {
      run(
        () => ModifierService.updateModifierGroup(editingGroup.id, body),
        (answer) => {
          const changed = withOptions(answer);
          setGroups((list) => list.map((g) => (g.id === changed.id ? changed : g)));
          closeGroupForm();
        },
      );
    } else {
      run(
        () => ModifierService.createGlobalModifierGroup(body),
        (answer) => {
          setGroups((list) => [...list, withOptions(answer)]);
          closeGroupForm();
        },
      );
    }
  };

  const deleteGroup = (group: ModifierGroup) => {
    if (!window.confirm("Are you sure you want to delete this modifier group?")) return;
    run(
      () => ModifierService.deleteModifierGroup(group.id),
      () => {
        setGroups((list) => list.filter((g) => g.id !== group.id));
        setExpandedGroup((id) => (id === group.id ? null : id));
      },
    );
  };

  const openNewOption = () => {
    setEditingOption(null);
    setOptionForm(EMPTY_OPTION_FORM);
    setQuantities(NEW_OPTION_QUANTITIES);
    setShowOptionForm(true);
  };

  const openEditOption = (option: ModifierOption) => {
    setEditingOption(option);
    setOptionForm({ name: option.name, priceType: option.price_type, price: String(option.price) });
    setQuantities({
      freeQuantity: option.free_quantity,
      minQuantity: option.min_quantity,
      maxQuantity: option.max_quantity,
    });
    setShowOptionForm(true);
  };

  const submitOption = (groupId: number) => {
    const body = {
      name: optionForm.name.trim(),
      price_type: optionForm.priceType,
      price: Number(optionForm.price),
      free_quantity: quantities.freeQuantity,
      min_quantity: quantities.minQuantity,
      max_quantity: quantities.maxQuantity,
    };
    if (editingOption) {
      run(
        () => ModifierService.updateModifierOption(editingOption.id, body),
        (answer) => {
          setGroups((list) =>
            list.map((g) => ({
              ...g,
              options: g.options.map((o) => (o.id === answer.id ? answer : o)),
            })),
          );
          closeOptionForm();
        },
      );
    } else {
      run(
        () => ModifierService.addModifierOption(groupId, body),
        (answer) => {
          setGroups((list) =>
            list.map((g) => (g.id === groupId ? { ...g, options: [...g.options, answer] } : g)),
          );
          closeOptionForm();
        },
      );
    }
  };

  const deleteOption = (option: ModifierOption) => {
    if (!window.confirm("Are you sure you want to delete this option?")) return;
    run(
      () => ModifierService.deleteModifierOption(option.id),
      () =>
        setGroups((list) =>
          list.map((g) => ({ ...g, options: g.options.filter((o) => o.id !== option.id) })),
        ),
    );
  };

  if (!isOpen) return null;

  const optionArea = (group: ModifierGroup) => {
    if (showOptionForm && (!editingOption || editingOption.group_id === group.id)) {
      return (
        <OptionForm
          heading={editingOption ? "Edit Option" : "New Option"}
          values={optionForm}
          onChange={setOptionForm}
          submitLabel={editingOption ? "Update" : "Add"}
          busy={loading}
          busyLabel="Saving..."
          onCancel={closeOptionForm}
          onSubmit={() => submitOption(group.id)}
        />
      );
    }
    if (showOptionForm) return null;
    return (
      <button type="button" disabled={!isOnline} onClick={openNewOption}>
        + Add Option
      </button>
    );
  };

  return (
    <ModifierDialogFrame
      titleId="global-modifiers-title"
      title="🧩 Global Modifier Groups"
      offlineWarning={isOnline ? null : "⚠️ You must be online to manage global modifiers."}
      error={error}
      onDismissError={() => setError(null)}
      onClose={onClose}
    >
      <button type="button" disabled={!isOnline || loading} onClick={openNewGroup}>
        + Add New Group
      </button>
      {showGroupForm && (
        <GroupForm
          editing={editingGroup !== null}
          values={groupForm}
          onChange={setGroupForm}
          busy={loading}
          onCancel={closeGroupForm}
          onSubmit={submitGroup}
        />
      )}
      {loading && groups.length === 0 ? (
        <p className="modifier-dialog__empty">Loading modifier groups...</p>
      ) : groups.length === 0 ? (
        <div className="modifier-dialog__empty">
          <p>No global modifier groups found.</p>
          <p>Click &quot;Add New Group&quot; to create one.</p>
        </div>
      ) : (
        <ul className="modifier-dialog__groups">
          {groups.map((group) => {
            const expanded = expandedGroup === group.id;
            return (
              <li key={group.id} className="modifier-dialog__group">
                <div
                  className="modifier-dialog__group-header modifier-dialog__group-header--toggle"
                  onClick={() => setExpandedGroup(expanded ? null : group.id)}
                >
                  <button
                    type="button"
                    className="modifier-dialog__toggle"
                    aria-expanded={expanded}
                  >
                    <span aria-hidden="true">{expanded ? "▼" : "▶"}</span>
                    <strong>{group.name}</strong>
                    <span className="modifier-dialog__summary">{groupSummary(group, true)}</span>
                  </button>
                  <span className="modifier-dialog__actions">
                    <button
                      type="button"
                      disabled={!isOnline}
                      onClick={(e) => {
                        e.stopPropagation();
                        openEditGroup(group);
                      }}
                    >
                      Edit
                    </button>
                    <button
                      type="button"
                      disabled={!isOnline}
                      onClick={(e) => {
                        e.stopPropagation();
                        deleteGroup(group);
                      }}
                    >
                      Delete
                    </button>
                  </span>
                </div>
                {expanded && (
                  <div className="modifier-dialog__group-body">
                    {group.options.length === 0 ? (
                      <p className="modifier-dialog__hint">No options in this group yet.</p>
                    ) : (
                      <ul className="modifier-dialog__options">
                        {group.options.map((option) => (
                          <OptionLine key={option.id} option={option} withMaxQuantity>
                            <button
                              type="button"
                              disabled={!isOnline}
                              onClick={() => openEditOption(option)}
                            >
                              Edit
                            </button>
                            <button
                              type="button"
                              disabled={!isOnline}
                              onClick={() => deleteOption(option)}
                            >
                              Delete
                            </button>
                          </OptionLine>
                        ))}
                      </ul>
                    )}
                    {optionArea(group)}
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </ModifierDialogFrame>
  );
}

interface GroupFormProps {
  editing: boolean;
  values: GroupFormValues;
  onChange: (values: GroupFormValues) => void;
  busy: boolean;
  onCancel: () => void;
  onSubmit: () => void;
}

function GroupForm({ editing, values, onChange, busy, onCancel, onSubmit }: GroupFormProps) {
  const ready = !busy && values.name.trim() !== "";
  const set = (change: Partial<GroupFormValues>) => onChange({ ...values, ...change });
  return (
    <form
      className="modifier-dialog__form"
      aria-label={editing ? "Edit Group" : "New Group"}
      onSubmit={(e) => {
        e.preventDefault();
        if (ready) onSubmit();
      }}
    >
      <h3>{editing ? "Edit Group" : "New Group"}</h3>
      <label>
        <span>Group Name *</span>
        <input
          type="text"
          placeholder="e.g. Toppings, Size, Cooking Preference"
          value={values.name}
          onChange={(e) => set({ name: e.target.value })}
        />
      </label>
      <label>
        <span>Selection Type</span>
        <SelectionTypeSelect
          value={values.selectionType}
          onChange={(selectionType) => set({ selectionType })}
        />
      </label>
      <RequiredSwitch checked={values.isRequired} onChange={(isRequired) => set({ isRequired })} />
      <label>
        <span>Min Selections</span>
        <input
          type="number"
          min={0}
          value={values.minSelections}
          onChange={(e) =>
            set({ minSelections: e.target.value === "" ? 0 : Number(e.target.value) })
          }
        />
      </label>
      <label>
        <span>Max Selections (empty = unlimited)</span>
        <input
          type="number"
          min={0}
          placeholder="∞"
          value={values.maxSelections}
          onChange={(e) => set({ maxSelections: e.target.value })}
        />
      </label>
      <FormButtons onCancel={onCancel} ready={ready}>
        {busy ? "Saving..." : editing ? "Update" : "Create"}
      </FormButtons>
    </form>
  );
}
