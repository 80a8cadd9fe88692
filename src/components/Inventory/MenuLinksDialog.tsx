// The "Assign Menu Item" dialog of one inventory item: choose a menu item by
// searching or browsing, link it with a quantity per order, and change or
// remove the item's existing links. Over it open the menu-item browser and the
// link quantity dialog; the screen holds all their state.
import type { ReactNode } from "react";
import {
  linkName,
  matchMenuItems,
  type InventoryLinks,
} from "../../hooks/inventory/useInventoryLinks";
import type { MenuItem } from "../../types/menu";
import { Dialog } from "../ui/Dialog";

/** A dialog over the screen; a click beside it closes it (through `onBackdrop` when given). */
function Modal({
  title,
  onClose,
  onBackdrop = onClose,
  children,
  className = "inventory-modal",
}: {
  title: string;
  onClose: () => void;
  onBackdrop?: () => void;
  children: ReactNode;
  className?: string;
}) {
  return (
    <Dialog
      backdropClassName="inventory-modal-backdrop"
      closeOnBackdrop
      onClose={onBackdrop}
      label={title}
      className={className}
      boxProps={{
        onKeyDown: (event) => {
          if (event.key.startsWith("Arrow")) event.stopPropagation();
        },
      }}
    >
      <header>
        <h2>{title}</h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          ✕
        </button>
      </header>
      {children}
    </Dialog>
  );
}

const price = (item: MenuItem) => `₹${item.price}`;

function QuantityField({ value, onChange }: { value: string; onChange: (text: string) => void }) {
  return (
    <label>
      Quantity Per Order
      <input
        type="number"
        step="0.01"
        min="0.01"
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    </label>
  );
}

/** A form's Cancel and Save (submitting) buttons; Save is idle while its request runs. */
function SaveFooter({ onCancel, busy }: { onCancel: () => void; busy: boolean }) {
  return (
    <footer>
      <button type="button" onClick={onCancel}>
        Cancel
      </button>
      <button type="submit" className="inventory-primary" disabled={busy}>
        Save
      </button>
    </footer>
  );
}

export function MenuLinksDialog({
  links,
  menuItems,
}: {
  links: InventoryLinks;
  menuItems: MenuItem[];
}) {
  const { linkItem } = links;
  if (!linkItem) return null;
  const chosen = links.choice !== "";
  const inline = links.search.trim() !== "" && !chosen;
  const matches = inline ? matchMenuItems(menuItems, links.search) : [];
  const chosenName = menuItems.find((item) => item.id === links.choice)?.name ?? "Unknown";
  return (
    <>
      <Modal title={`Assign Menu Item : ${linkItem.name}`} onClose={links.close}>
        <form
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void links.save();
          }}
        >
          <label>
            Menu Item
            <span className="inventory-link-search">
              <input
                placeholder="Search menu items..."
                value={links.search}
                onChange={(event) => links.typeSearch(event.target.value)}
              />
              <button type="button" onClick={links.openBrowser}>
                Browse
              </button>
            </span>
          </label>
          {inline && (
            <ul className="inventory-link-results" aria-label="Menu item results">
              {matches.length === 0 ? (
                <li>{`No menu items found for "${links.search}"`}</li>
              ) : (
                matches.map((item) => (
                  <li key={item.id}>
                    <button type="button" onClick={() => links.choose(item)}>
                      <strong>{item.name}</strong>
                      <span>{item.menuCategory || item.category}</span>
                      <span>{price(item)}</span>
                    </button>
                  </li>
                ))
              )}
            </ul>
          )}
          {chosen && (
            <p className="inventory-link-selected">
              Selected: {chosenName}
              <button type="button" title="Clear selection" onClick={links.clearChoice}>
                ×
              </button>
            </p>
          )}
          <QuantityField value={links.quantity} onChange={links.setQuantity} />
          <section aria-label="Linked Menu Items" className="inventory-links">
            <h3>Linked Menu Items</h3>
            {links.links.length === 0 ? (
              <p>No menu items linked yet</p>
            ) : (
              <ul>
                {links.links.map((link) => (
                  <li key={link.id}>
                    <span>{linkName(link, menuItems)}</span>
                    <span>{`${link.quantity_per_order} /order`}</span>
                    <button
                      type="button"
                      title="Edit quantity"
                      onClick={() => links.startEdit(link)}
                    >
                      ✎
                    </button>
                    <button type="button" title="Remove link" onClick={() => links.askRemove(link)}>
                      🗑
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </section>
          <SaveFooter onCancel={links.close} busy={links.saving} />
        </form>
      </Modal>
      {links.browsing && <MenuItemBrowser links={links} menuItems={menuItems} />}
      {links.editing && (
        <Modal title="Edit Link Quantity" onClose={links.cancelEdit}>
          <form
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              void links.saveEdit();
            }}
          >
            <QuantityField value={links.editing.quantity} onChange={links.setEditQuantity} />
            <SaveFooter onCancel={links.cancelEdit} busy={links.savingEdit} />
          </form>
        </Modal>
      )}
    </>
  );
}

function MenuItemBrowser({ links, menuItems }: { links: InventoryLinks; menuItems: MenuItem[] }) {
  const shown = matchMenuItems(menuItems, links.search);
  return (
    <Modal
      title="Select Menu Item"
      onClose={() => links.closeBrowser(true)}
      onBackdrop={() => links.closeBrowser(false)}
      className="inventory-modal inventory-browser"
    >
      <p>Choose a menu item to link with {links.linkItem?.name}</p>
      <input
        placeholder="Search menu items..."
        value={links.search}
        onChange={(event) => links.browseSearch(event.target.value)}
      />
      {shown.length === 0 ? (
        <p>No menu items found</p>
      ) : (
        <div className="inventory-browser__grid">
          {shown.map((item) => (
            <button
              key={item.id}
              type="button"
              className="inventory-browser__card"
              aria-pressed={item.id === links.choice}
              onClick={() => {
                links.choose(item);
                links.closeBrowser(false);
              }}
            >
              <strong>
                {item.name}
                {item.id === links.choice && " ✓"}
              </strong>
              <span>{item.category}</span>
              <span>{price(item)}</span>
              <span className="inventory-badge">{item.menuCategory || "Default"}</span>
              {item.description && <small>{item.description}</small>}
            </button>
          ))}
        </div>
      )}
      <footer>
        <button type="button" onClick={() => links.closeBrowser(true)}>
          Close
        </button>
      </footer>
    </Modal>
  );
}
