// One menu item's modifier groups: its own (item-bound) groups and the global
// groups attached to it, straight from the cloud back end, online only. Here
// item-bound groups are created and deleted, options added to them, any
// option removed (an option of a global group is deleted from that group
// everywhere) and global groups attached. Each opening starts afresh; the
// caller hears of a change only when the dialog closes. Answers of an
// earlier opening, or of another item, are dropped.
import { useLayoutEffect, useRef, useState } from "react";
import { useOfflineSync } from "../hooks/useOfflineSync";
import { CloudApiError } from "../api-client/cloudError";
import { ModifierService } from "../services/modifierService";
import type { ModifierGroup, SelectionType } from "../types/modifier";
import { itemBoundGroupLimits } from "../utils/modifierRules";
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

export interface ItemModifiersDialogProps {
  isOpen: boolean;
  onClose: () => void;
  /** Called on closing, before `onClose`, when something changed. */
  onModifiersChanged?: () => void;
  menuItemId: number | null;
  menuItemName: string;
}

const OFFLINE_ERROR = "You must be online to view/modify item modifiers";

/**
 * The back end fails an attachment it has made with one of these texts in
 * the message; such a failure counts as attached.
 */
const MADE_ANYWAY = ["DetachedInstanceError", "MenuItemModifierGroupResponse"];

const attachedAnyway = (error: unknown) =>
  error instanceof Error && MADE_ANYWAY.some((text) => error.message.includes(text));

interface CreateFormValues {
  name: string;
  selectionType: SelectionType;
  isRequired: boolean;
}

const EMPTY_CREATE_FORM: CreateFormValues = {
  name: "",
  selectionType: "single",
  isRequired: false,
};

const isGlobal = (group: ModifierGroup) => group.menu_item_id === null;

export function ItemModifiersDialog({
  isOpen,
  onClose,
  onModifiersChanged,
  menuItemId,
  menuItemName,
}: ItemModifiersDialogProps) {
  const { isOnline } = useOfflineSync();
  const [groups, setGroups] = useState<ModifierGroup[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [hasChanges, setHasChanges] = useState(false);
  const [showCreateGroup, setShowCreateGroup] = useState(false);
  const [createForm, setCreateForm] = useState(EMPTY_CREATE_FORM);
  const [activeGroupForOption, setActiveGroupForOption] = useState<number | null>(null);
  const [optionForm, setOptionForm] = useState<OptionFormValues>(EMPTY_OPTION_FORM);
  const [globalGroups, setGlobalGroups] = useState<ModifierGroup[]>([]);
  const [selectedGlobalGroups, setSelectedGlobalGroups] = useState<number[]>([]);
  const [showAttachGlobal, setShowAttachGlobal] = useState(false);

  // The item the state belongs to (null while closed). A new opening resets
  // the state during render, so no frame shows another item's groups.
  const shownItem = isOpen ? menuItemId : null;
  const [stateFor, setStateFor] = useState<number | null>(null);
  if (stateFor !== shownItem) {
    setStateFor(shownItem);
    setGroups([]);
    // An online opening starts its load at once: show it from the first frame.
    setLoading(shownItem !== null && isOnline);
    setError(null);
    setHasChanges(false);
    setShowCreateGroup(false);
    setCreateForm(EMPTY_CREATE_FORM);
    setActiveGroupForOption(null);
    setOptionForm(EMPTY_OPTION_FORM);
    setGlobalGroups([]);
    setSelectedGlobalGroups([]);
    setShowAttachGlobal(false);
  }

  const opening = useRef(0);
  const onlineNow = useRef(isOnline);
  onlineNow.current = isOnline;

  /** Reads the item's groups; settles when they are in (or the failure shown). */
  const loadGroups = async (itemId: number, mine: number) => {
    const current = () => opening.current === mine;
    if (!onlineNow.current) {
      setError(OFFLINE_ERROR);
      return;
    }
    setLoading(true);
    setError(null);
    try {
      const item = await ModifierService.getItemModifiers(itemId);
      if (current()) setGroups((item.modifier_groups ?? []).map(withOptions));
    } catch (failure) {
      if (!current()) return;
      if (failure instanceof CloudApiError && failure.status === 404) setGroups([]);
      else setError(errorText(failure, "Failed to get item modifiers", { nonEmpty: true }));
    } finally {
      if (current()) setLoading(false);
    }
  };

  // A layout effect: the opening moves on in the same task as the commit, so
  // no earlier answer can land in between.
  useLayoutEffect(() => {
    opening.current += 1;
    if (shownItem === null) return;
    void loadGroups(shownItem, opening.current);
    // Only a new opening or another item loads; `loadGroups` reads refs.
  }, [shownItem]);

  /** Runs one call of this opening under the shared flag; its failure goes to the banner. */
  const run = async (call: (itemId: number, current: () => boolean) => Promise<void>) => {
    if (menuItemId === null) return;
    const mine = opening.current;
    const current = () => opening.current === mine;
    setLoading(true);
    try {
      await call(menuItemId, current);
    } catch (failure) {
      if (current()) setError(errorText(failure, "Request failed", { nonEmpty: true }));
    } finally {
      if (current()) setLoading(false);
    }
  };

  const createGroup = () =>
    run(async (itemId, current) => {
      const group = await ModifierService.createItemBoundModifierGroup(itemId, {
        name: createForm.name.trim(),
        selection_type: createForm.selectionType,
        is_required: createForm.isRequired,
        ...itemBoundGroupLimits(createForm.selectionType, createForm.isRequired),
      });
      if (!current()) return;
      setGroups((list) => [...list, withOptions(group)]);
      setCreateForm(EMPTY_CREATE_FORM);
      setShowCreateGroup(false);
      setHasChanges(true);
    });

  const deleteGroup = (groupId: number) => {
    if (!window.confirm("Delete this modifier group?")) return;
    void run(async (_itemId, current) => {
      await ModifierService.deleteModifierGroup(groupId);
      if (!current()) return;
      setGroups((list) => list.filter((g) => g.id !== groupId));
      setHasChanges(true);
    });
  };

  const addOption = (groupId: number) =>
    run(async (_itemId, current) => {
      const option = await ModifierService.addModifierOption(groupId, {
        name: optionForm.name.trim(),
        price_type: optionForm.priceType,
        price: Number(optionForm.price),
      });
      if (!current()) return;
      setGroups((list) =>
        list.map((g) => (g.id === groupId ? { ...g, options: [...g.options, option] } : g)),
      );
      setOptionForm(EMPTY_OPTION_FORM);
      setActiveGroupForOption(null);
      setHasChanges(true);
    });

  const removeOption = (optionId: number) => {
    if (!window.confirm("Delete this option?")) return;
    void run(async (_itemId, current) => {
      await ModifierService.deleteModifierOption(optionId);
      if (!current()) return;
      setGroups((list) =>
        list.map((g) => ({ ...g, options: g.options.filter((o) => o.id !== optionId) })),
      );
      setHasChanges(true);
    });
  };

  const openCreateForm = () => {
    setShowCreateGroup(true);
    setShowAttachGlobal(false);
  };

  const openAttachPanel = () => {
    setShowAttachGlobal(true);
    setShowCreateGroup(false);
    const mine = opening.current;
    const onItem = new Set(groups.map((g) => g.id));
    ModifierService.getGlobalModifierGroups().then(
      (list) => {
        if (opening.current === mine)
          setGlobalGroups(list.filter((g) => !onItem.has(g.id)).map(withOptions));
      },
      () => {
        if (opening.current === mine) setGlobalGroups([]);
      },
    );
  };

  const openOptionForm = (groupId: number) => {
    setActiveGroupForOption(groupId);
    setShowCreateGroup(false);
    setShowAttachGlobal(false);
  };

  const closeOptionForm = () => {
    setOptionForm(EMPTY_OPTION_FORM);
    setActiveGroupForOption(null);
  };

  const toggleTick = (groupId: number) =>
    setSelectedGlobalGroups((ticked) =>
      ticked.includes(groupId) ? ticked.filter((id) => id !== groupId) : [...ticked, groupId],
    );

  /** One attachment at a time, in tick order; a failure other than "made anyway" stops the run. */
  const attachSelected = () =>
    run(async (itemId, current) => {
      setError(null);
      for (const groupId of selectedGlobalGroups) {
        try {
          await ModifierService.attachGlobalGroupToItem(itemId, groupId);
        } catch (failure) {
          if (!attachedAnyway(failure)) throw failure;
        }
        if (!current()) return;
      }
      setSelectedGlobalGroups([]);
      setShowAttachGlobal(false);
      setHasChanges(true);
      await loadGroups(itemId, opening.current);
    });

  const close = () => {
    if (hasChanges) onModifiersChanged?.();
    onClose();
  };

  if (!isOpen) return null;

  return (
    <ModifierDialogFrame
      titleId="item-modifiers-title"
      title="🧩 Modifiers"
      subtitle={menuItemName}
      offlineWarning={isOnline ? null : "⚠️ You must be online to manage modifiers."}
      error={error}
      onDismissError={() => setError(null)}
      onClose={close}
    >
      <div className="modifier-dialog__top-buttons">
        <button type="button" disabled={!isOnline || loading} onClick={openCreateForm}>
          + Create Item-Bound Group
        </button>
        <button type="button" disabled={!isOnline || loading} onClick={openAttachPanel}>
          🔗 Attach Global Group
        </button>
      </div>
      {showCreateGroup && (
        <CreateGroupForm
          values={createForm}
          onChange={setCreateForm}
          busy={loading}
          onCancel={() => setShowCreateGroup(false)}
          onSubmit={() => void createGroup()}
        />
      )}
      {showAttachGlobal && (
        <AttachPanel
          offered={globalGroups}
          ticked={selectedGlobalGroups}
          onTick={toggleTick}
          busy={loading}
          onCancel={() => setShowAttachGlobal(false)}
          onAttach={() => void attachSelected()}
        />
      )}
      {loading && groups.length === 0 ? (
        <p className="modifier-dialog__empty">Loading modifiers...</p>
      ) : groups.length === 0 ? (
        <div className="modifier-dialog__empty">
          <p>No modifiers for this item.</p>
          <p>Create an item-bound group or attach a global group.</p>
        </div>
      ) : (
        <ul className="modifier-dialog__groups">
          {groups.map((group) => (
            <li key={group.id} className="modifier-dialog__group" aria-label={group.name}>
              <div className="modifier-dialog__group-header">
                <div>
                  <strong>{group.name}</strong>
                  {isGlobal(group) && <span className="modifier-dialog__global">GLOBAL</span>}
                  <span className="modifier-dialog__summary">{groupSummary(group, false)}</span>
                </div>
                {!isGlobal(group) && (
                  <button type="button" disabled={!isOnline} onClick={() => deleteGroup(group.id)}>
                    Delete
                  </button>
                )}
              </div>
              {group.options.length === 0 ? (
                <p className="modifier-dialog__hint">No options yet.</p>
              ) : (
                <ul className="modifier-dialog__options">
                  {group.options.map((option) => (
                    <OptionLine key={option.id} option={option}>
                      <button
                        type="button"
                        disabled={!isOnline}
                        onClick={() => removeOption(option.id)}
                      >
                        Remove
                      </button>
                    </OptionLine>
                  ))}
                </ul>
              )}
              {!isGlobal(group) &&
                (activeGroupForOption === group.id ? (
                  <OptionForm
                    heading="New Option"
                    values={optionForm}
                    onChange={setOptionForm}
                    submitLabel="Add"
                    busy={loading}
                    onCancel={closeOptionForm}
                    onSubmit={() => void addOption(group.id)}
                  />
                ) : (
                  <button
                    type="button"
                    disabled={!isOnline}
                    onClick={() => openOptionForm(group.id)}
                  >
                    + Add Option
                  </button>
                ))}
            </li>
          ))}
        </ul>
      )}
    </ModifierDialogFrame>
  );
}

interface CreateGroupFormProps {
  values: CreateFormValues;
  onChange: (values: CreateFormValues) => void;
  busy: boolean;
  onCancel: () => void;
  onSubmit: () => void;
}

function CreateGroupForm({ values, onChange, busy, onCancel, onSubmit }: CreateGroupFormProps) {
  const ready = !busy && values.name.trim() !== "";
  return (
    <form
      className="modifier-dialog__form"
      aria-label="New Item-Bound Group"
      onSubmit={(e) => {
        e.preventDefault();
        if (ready) onSubmit();
      }}
    >
      <h3>New Item-Bound Group</h3>
      <input
        type="text"
        aria-label="Group name"
        placeholder="Group name (e.g. Size, Toppings)"
        value={values.name}
        onChange={(e) => onChange({ ...values, name: e.target.value })}
      />
      <SelectionTypeSelect
        label="Selection type"
        value={values.selectionType}
        onChange={(selectionType) => onChange({ ...values, selectionType })}
      />
      <RequiredSwitch
        checked={values.isRequired}
        onChange={(isRequired) => onChange({ ...values, isRequired })}
      />
      <FormButtons onCancel={onCancel} ready={ready}>
        Create
      </FormButtons>
    </form>
  );
}

interface AttachPanelProps {
  offered: ModifierGroup[];
  ticked: number[];
  onTick: (groupId: number) => void;
  busy: boolean;
  onCancel: () => void;
  onAttach: () => void;
}

function AttachPanel({ offered, ticked, onTick, busy, onCancel, onAttach }: AttachPanelProps) {
  return (
    <section className="modifier-dialog__form" aria-label="Attach Global Groups">
      <h3>Attach Global Groups</h3>
      {offered.length === 0 ? (
        <p className="modifier-dialog__hint">No available global groups to attach.</p>
      ) : (
        <>
          <ul className="modifier-dialog__offered">
            {offered.map((group) => {
              const on = ticked.includes(group.id);
              return (
                <li key={group.id} className={on ? "modifier-dialog__offered--ticked" : undefined}>
                  <label>
                    <input type="checkbox" checked={on} onChange={() => onTick(group.id)} />
                    <span>{group.name}</span>
                    <small>
                      {group.selection_type === "single" ? "Single" : "Multiple"} •{" "}
                      {group.options.length} options
                    </small>
                  </label>
                </li>
              );
            })}
          </ul>
          <FormButtons onCancel={onCancel} ready={!busy && ticked.length > 0} onSubmit={onAttach}>
            Attach Selected
          </FormButtons>
        </>
      )}
    </section>
  );
}
